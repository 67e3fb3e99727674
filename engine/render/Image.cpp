#include "engine/render/Image.h"

#include "engine/render/PlainPng.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// JPEG markers that stand alone, without a length after them.
bool standsAlone(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

/// The starts of frame, which hold the size; the three others of their range are tables.
bool startsAFrame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

/// Follows the segments in front of the first frame, as the decoder does. A file that it cannot follow to there has
/// no size: the decoder would only skip what it does not understand, and might find a larger one further on.
Size measureJpeg(std::string_view bytes)
{
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const auto wordAt = [&](std::size_t at) { return byteAt(at) << 8 | byteAt(at + 1); };
    enum Field : std::size_t { Length = 2, Height = 5, Width = 7, End = 9 };
    constexpr unsigned char endOfImage = 0xD9;
    constexpr unsigned char startOfScan = 0xDA;

    if (!bytes.starts_with("\xFF\xD8"))
        return {};
    for (std::size_t at = 2; at + 2 <= bytes.size() && byteAt(at) == 0xFF;) {
        const unsigned char marker = byteAt(at + 1);
        if (marker == 0xFF) {
            ++at;
        } else if (standsAlone(marker)) {
            at += 2;
        } else if (startsAFrame(marker)) {
            return at + End <= bytes.size() ? Size{wordAt(at + Width), wordAt(at + Height)} : Size{};
        } else if (marker != endOfImage && marker != startOfScan && at + Length + 2 <= bytes.size() &&
                   wordAt(at + Length) >= 2) {
            at += Length + wordAt(at + Length);
        } else {
            break;
        }
    }
    return {};
}

} // namespace

Size Image::measure(std::string_view bytes)
{
    if (const Image png = measurePng(bytes); png.width != 0 || png.height != 0)
        return {png.width, png.height};
    return measureJpeg(bytes);
}

bool Image::fitsEveryDevice(Size pixels)
{
    return std::min(pixels.width, pixels.height) >= 1 && std::max(pixels.width, pixels.height) <= maxSide;
}

Image Image::filled(int width, int height, Colour colour)
{
    return {width, height, std::vector<Colour>(static_cast<std::size_t>(width) * height, colour)};
}

Image Image::decode(std::string_view bytes)
{
    // The decoders take room for as many pixels as the header claims, before they find out whether the data are there.
    const Size size = measure(bytes);
    if (!fitsEveryDevice(size))
        return {};
    if (Image plain = decodePlainPng(bytes); !plain.isEmpty())
        return plain;
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source{
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
    if (!source)
        return {};
    // By the format that was measured, since the general loader would try every format it knows.
    SDL_Surface* surface = IMG_isPNG(source.get())   ? IMG_LoadPNG_RW(source.get())
                           : IMG_isJPG(source.get()) ? IMG_LoadJPG_RW(source.get())
                                                     : nullptr;
    Image image = adopt(surface);
    return Size{image.width, image.height} == size ? image : Image{};
}

Image Image::adopt(SDL_Surface* surface)
{
    Surface owned{surface, SDL_FreeSurface};
    if (!owned || owned->w > maxSide || owned->h > maxSide)
        return {};
    if (owned->format->format != SDL_PIXELFORMAT_RGBA32)
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!owned)
        return {};

    Image image{owned->w, owned->h};
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const Colour*>(static_cast<const char*>(owned->pixels) + y * owned->pitch);
        image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    return image;
}

bool Image::savePng(const std::string& path) const
{
    if (isEmpty())
        return false;
    const Surface surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(pixels.data()), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface};
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

} // namespace engine
