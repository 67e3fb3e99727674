#include "engine/render/PlainPng.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view opening = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
constexpr std::string_view eightBitRgba = "\x08\x06\0\0\0"sv;

/// Where things lie in the file.
enum Offset : std::size_t { Width = 16, Height = 20, Format = 24, DataLength = 33, DataType = 37, Data = 41 };

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, 4))
        value = value << 8 | byte;
    return value;
}

/// True when the data unpacks to exactly `size` bytes, and its checksum is right.
bool inflateInto(void* target, std::size_t size, std::string_view data)
{
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater{
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor};
    return inflater && libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), target, size, nullptr) ==
                           LIBDEFLATE_SUCCESS;
}

} // namespace

Image measurePng(std::string_view bytes)
{
    if (bytes.size() < Format || !bytes.starts_with(opening))
        return {};
    return {static_cast<int>(bigEndianAt(bytes, Width)), static_cast<int>(bigEndianAt(bytes, Height))};
}

Image decodePlainPng(std::string_view bytes)
{
    Image image = measurePng(bytes);
    if (!Image::fitsEveryDevice({image.width, image.height}) || bytes.size() < Data ||
        !bytes.substr(Format).starts_with(eightBitRgba) || bytes.substr(DataType, 4) != "IDAT")
        return {};

    // Each row comes with a byte in front that names its filter, so the rows start out a little too far apart.
    const std::size_t rowSize = image.width * sizeof(Colour);
    image.pixels.resize((image.width + 1) * image.height);
    char* rows = reinterpret_cast<char*>(image.pixels.data());
    if (!inflateInto(rows, (rowSize + 1) * image.height, bytes.substr(Data, bigEndianAt(bytes, DataLength))))
        return {};
    for (int y = 0; y < image.height; ++y) {
        const char* stored = rows + y * (rowSize + 1);
        if (*stored != 0)
            return {};
        std::memmove(rows + y * rowSize, stored + 1, rowSize);
    }
    image.pixels.resize(image.width * image.height);
    return image;
}

} // namespace engine
