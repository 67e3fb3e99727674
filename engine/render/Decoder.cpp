#include "engine/render/Decoder.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

// Both libraries report errors by a long jump. So that no destructor is ever jumped over, each function that sets a
// jump point holds nothing but plain values, and what outlives a jump is made by its caller.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

using namespace std::string_view_literals;

/// Pixel sides as whole numbers.
struct Sides {
    std::size_t width = 0;
    std::size_t height = 0;
};

Sides sidesOf(Size size)
{
    return {static_cast<std::size_t>(std::max(0.f, size.width)), static_cast<std::size_t>(std::max(0.f, size.height))};
}

bool fits(Sides sides, const DecodeLimits& limits)
{
    const Sides largest = sidesOf(limits.largest);
    return sides.width >= 1 && sides.height >= 1 && sides.width <= largest.width && sides.height <= largest.height;
}

/// Shrinks rows as they arrive, into a picture of the target's size: each of its pixels is the mean of the source
/// pixels that fall into it, weighted by their alpha so that clear pixels lend no colour to their neighbours.
class Reducer {
public:
    Reducer(Sides from, Sides to) : from_(from), to_(to), sums_(to.width), columnOf_(from.width)
    {
        for (std::size_t x = 0; x < from.width; ++x)
            columnOf_[x] = x * to.width / from.width;
        image_.width = static_cast<int>(to.width);
        image_.height = static_cast<int>(to.height);
        image_.pixels.reserve(to.width * to.height);
    }

    /// The next row, `from.width` pixels with straight alpha.
    void add(const Colour* row)
    {
        if (from_.width == to_.width && from_.height == to_.height) {
            image_.pixels.insert(image_.pixels.end(), row, row + from_.width);
            return;
        }
        for (std::size_t x = 0; x < from_.width; ++x) {
            Sum& sum = sums_[columnOf_[x]];
            const Colour pixel = row[x];
            sum.red += std::uint64_t{pixel.r} * pixel.a;
            sum.green += std::uint64_t{pixel.g} * pixel.a;
            sum.blue += std::uint64_t{pixel.b} * pixel.a;
            sum.alpha += pixel.a;
            ++sum.count;
        }
        ++rowsIn_;
        if (rowsIn_ == from_.height || (rowsIn_ * to_.height / from_.height) != rowOf(rowsIn_ - 1))
            emitRow();
    }

    bool isComplete() const { return image_.pixels.size() == to_.width * to_.height; }
    Image take() { return isComplete() ? std::move(image_) : Image{}; }

private:
    struct Sum {
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
        std::uint64_t alpha = 0;
        std::uint64_t count = 0;
    };

    std::size_t rowOf(std::size_t sourceRow) const { return sourceRow * to_.height / from_.height; }

    void emitRow()
    {
        for (Sum& sum : sums_) {
            const auto channel = [&](std::uint64_t weighted) {
                return static_cast<std::uint8_t>((weighted + sum.alpha / 2) / sum.alpha);
            };
            image_.pixels.push_back(sum.alpha == 0
                                        ? Colour{0, 0, 0, 0}
                                        : Colour{channel(sum.red), channel(sum.green), channel(sum.blue),
                                                 static_cast<std::uint8_t>((sum.alpha + sum.count / 2) / sum.count)});
            sum = {};
        }
    }

    Sides from_;
    Sides to_;
    std::vector<Sum> sums_;
    std::vector<std::size_t> columnOf_;
    std::size_t rowsIn_ = 0;
    Image image_;
};

// JPEG

struct JpegGuard {
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    int maxScans;
};

JpegGuard& guardOf(j_common_ptr info)
{
    // The error manager is the guard's first member.
    return *reinterpret_cast<JpegGuard*>(info->err);
}

[[noreturn]] void jpegFail(j_common_ptr info)
{
    std::longjmp(guardOf(info).jump, 1);
}

/// Warnings are not printed. Data that end early are a failure: the decoder would fill the rest with grey.
void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jpegFail(info);
}

/// Called as the decoder works: a progressive file can repeat its scans for as long as it likes.
void jpegProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > guardOf(info).maxScans)
        jpegFail(info);
}

/// A decompressor that owns what libjpeg takes.
struct Jpeg {
    Jpeg(std::string_view bytes, int maxScans)
    {
        info.err = jpeg_std_error(&guard.errors);
        guard.errors.error_exit = jpegFail;
        guard.errors.emit_message = jpegMessage;
        guard.progress.progress_monitor = jpegProgress;
        guard.maxScans = maxScans;
        if (setjmp(guard.jump) == 0) {
            jpeg_create_decompress(&info);
            created = true;
            info.progress = &guard.progress;
            jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned long>(bytes.size()));
        }
    }
    ~Jpeg()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
    Jpeg(const Jpeg&) = delete;
    Jpeg& operator=(const Jpeg&) = delete;

    JpegGuard guard{};
    jpeg_decompress_struct info{};
    bool created = false;
};

/// Reads the header, and refuses what is past the limits. No pixel is allocated.
bool readJpegHeader(Jpeg& jpeg, const DecodeLimits& limits)
{
    if (!jpeg.created || setjmp(jpeg.guard.jump) != 0)
        return false;
    if (jpeg_read_header(&jpeg.info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Whole-picture buffers (those of a progressive file) may take no more than a decoded picture at the limit would.
    const Sides largest = sidesOf(limits.largest);
    jpeg.info.mem->max_memory_to_use = static_cast<long>(std::min<std::size_t>(
        largest.width * largest.height * sizeof(Colour) + (1 << 20), std::numeric_limits<long>::max()));
    return fits({jpeg.info.image_width, jpeg.info.image_height}, limits);
}

/// The decoder's own reduction, by eighths: the smallest output that is still at least `target`.
void chooseJpegScale(Jpeg& jpeg, Sides target)
{
    jpeg.info.scale_num = 1;
    for (const unsigned denominator : {8U, 4U, 2U, 1U}) {
        jpeg.info.scale_denom = denominator;
        jpeg_calc_output_dimensions(&jpeg.info);
        if (jpeg.info.output_width >= target.width && jpeg.info.output_height >= target.height)
            return;
    }
}

/// Cyan, magenta, yellow and black, as red, green, blue and alpha, to the colour they print. Adobe's files store each
/// ink as the light that it lets through.
Colour lightOfInks(Colour inks, bool inverted)
{
    const auto light = [inverted](std::uint8_t ink) { return inverted ? ink : 255 - ink; };
    const int black = light(inks.a);
    const auto mix = [&](std::uint8_t ink) { return static_cast<std::uint8_t>(light(ink) * black / 255); };
    return {mix(inks.r), mix(inks.g), mix(inks.b), 255};
}

/// Sets the output colours and the scale, and starts decoding. The output's sides are in `output`.
bool startJpeg(Jpeg& jpeg, Sides target, Sides& output)
{
    if (setjmp(jpeg.guard.jump) != 0)
        return false;
    const bool fourInks = jpeg.info.jpeg_color_space == JCS_CMYK || jpeg.info.jpeg_color_space == JCS_YCCK;
    jpeg.info.out_color_space = fourInks ? JCS_CMYK : JCS_EXT_RGBA;
    chooseJpegScale(jpeg, target);
    jpeg_start_decompress(&jpeg.info);
    output = {jpeg.info.output_width, jpeg.info.output_height};
    return jpeg.info.output_components == 4;
}

/// Reads every row into `row`, converts it, and hands it to the reducer.
bool readJpegRows(Jpeg& jpeg, Colour* row, Reducer& reducer)
{
    if (setjmp(jpeg.guard.jump) != 0)
        return false;
    const bool cmyk = jpeg.info.out_color_space == JCS_CMYK;
    const bool inverted = jpeg.info.saw_Adobe_marker;
    JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(row)};
    while (jpeg.info.output_scanline < jpeg.info.output_height) {
        if (jpeg_read_scanlines(&jpeg.info, rows, 1) != 1)
            return false;
        if (cmyk)
            for (Colour& pixel : std::span(row, jpeg.info.output_width))
                pixel = lightOfInks(pixel, inverted);
        reducer.add(row);
    }
    jpeg_finish_decompress(&jpeg.info);
    return true;
}

std::optional<Size> measureJpeg(std::string_view bytes, const DecodeLimits& limits)
{
    Jpeg jpeg(bytes, limits.maxScans);
    if (!readJpegHeader(jpeg, limits))
        return {};
    return Size{jpeg.info.image_width, jpeg.info.image_height};
}

Image decodeJpeg(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    Jpeg jpeg(bytes, limits.maxScans);
    if (!readJpegHeader(jpeg, limits))
        return {};
    const Sides target = sidesOf(fittedSize({jpeg.info.image_width, jpeg.info.image_height}, fit));
    Sides output;
    if (!startJpeg(jpeg, target, output))
        return {};
    std::vector<Colour> row(output.width);
    Reducer reducer(output, {std::min(target.width, output.width), std::min(target.height, output.height)});
    return readJpegRows(jpeg, row.data(), reducer) ? reducer.take() : Image{};
}

// PNG

struct PngSource {
    std::string_view bytes;
    std::size_t at = 0;
};

void pngRead(png_structp png, png_bytep into, png_size_t count)
{
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source.bytes.size() - source.at)
        png_error(png, "the file ends early");
    std::memcpy(into, source.bytes.data() + source.at, count);
    source.at += count;
}

void pngWarning(png_structp, png_const_charp) {}

[[noreturn]] void pngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

/// A reader that owns what libpng takes.
struct Png {
    explicit Png(std::string_view bytes) : source{bytes}
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarning);
        info = png ? png_create_info_struct(png) : nullptr;
    }
    ~Png() { png_destroy_read_struct(&png, &info, nullptr); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    PngSource source;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

/// Most of what a chunk other than the pixels may take: a compressed text can unpack to any size.
constexpr png_alloc_size_t maxChunkBytes = 1 << 20;

/// Reads up to the first pixel data, and refuses what is past the limits. No pixel is allocated.
bool readPngHeader(Png& png, const DecodeLimits& limits)
{
    if (!png.info || setjmp(png_jmpbuf(png.png)) != 0)
        return false;
    const Sides largest = sidesOf(limits.largest);
    png_set_user_limits(png.png, static_cast<png_uint_32>(largest.width), static_cast<png_uint_32>(largest.height));
    png_set_chunk_malloc_max(png.png, maxChunkBytes);
    png_set_read_fn(png.png, &png.source, pngRead);
    png_read_info(png.png, png.info);
    return fits({png_get_image_width(png.png, png.info), png_get_image_height(png.png, png.info)}, limits);
}

/// Asks for 8-bit RGBA rows whatever the file holds. The number of passes that the rows come in, or 0 on failure.
int askForRgba(Png& png)
{
    if (setjmp(png_jmpbuf(png.png)) != 0)
        return 0;
    png_set_expand(png.png);
    png_set_strip_16(png.png);
    png_set_gray_to_rgb(png.png);
    png_set_filler(png.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png.png);
    png_read_update_info(png.png, png.info);
    return passes;
}

/// Reads the rows one by one into `row` when they come in one pass, else all of them into `whole`.
bool readPngRows(Png& png, int passes, Colour* row, Colour* whole, Reducer& reducer)
{
    if (setjmp(png_jmpbuf(png.png)) != 0)
        return false;
    const png_uint_32 width = png_get_image_width(png.png, png.info);
    const png_uint_32 height = png_get_image_height(png.png, png.info);
    if (png_get_rowbytes(png.png, png.info) != width * sizeof(Colour))
        return false;
    if (whole) {
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y)
                png_read_row(png.png, reinterpret_cast<png_bytep>(whole + std::size_t{y} * width), nullptr);
        for (png_uint_32 y = 0; y < height; ++y)
            reducer.add(whole + std::size_t{y} * width);
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png.png, reinterpret_cast<png_bytep>(row), nullptr);
            reducer.add(row);
        }
    }
    png_read_end(png.png, nullptr);
    return true;
}

std::optional<Size> measurePngHeader(std::string_view bytes, const DecodeLimits& limits)
{
    Png png(bytes);
    if (!readPngHeader(png, limits))
        return {};
    return Size{png_get_image_width(png.png, png.info), png_get_image_height(png.png, png.info)};
}

Image decodePng(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    Png png(bytes);
    if (!readPngHeader(png, limits))
        return {};
    const Sides size{png_get_image_width(png.png, png.info), png_get_image_height(png.png, png.info)};
    const int passes = askForRgba(png);
    if (passes == 0)
        return {};
    std::vector<Colour> row(size.width);
    // Passes of an interlaced file each fill a part of every row, so the whole picture is kept until the last.
    std::vector<Colour> whole(passes > 1 ? size.width * size.height : 0);
    Reducer reducer(size, sidesOf(fittedSize({size.width, size.height}, fit)));
    return readPngRows(png, passes, row.data(), passes > 1 ? whole.data() : nullptr, reducer) ? reducer.take()
                                                                                              : Image{};
}

bool isPng(std::string_view bytes)
{
    return bytes.starts_with("\x89PNG\r\n\x1a\n"sv);
}

bool isJpeg(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xD8"sv);
}

} // namespace

Size fittedSize(Size size, Size fit)
{
    const float scale = std::min({1.f, fit.width / std::max(size.width, 1.f), fit.height / std::max(size.height, 1.f)});
    return {std::max(1.f, std::round(size.width * scale)), std::max(1.f, std::round(size.height * scale))};
}

std::optional<Size> measureForeign(std::string_view bytes, const DecodeLimits& limits)
{
    if (isPng(bytes))
        return measurePngHeader(bytes, limits);
    if (isJpeg(bytes))
        return measureJpeg(bytes, limits);
    return {};
}

Image decodeForeign(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    if (isPng(bytes))
        return decodePng(bytes, limits, fit);
    if (isJpeg(bytes))
        return decodeJpeg(bytes, limits, fit);
    return {};
}

} // namespace engine
