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
    /// The components that some scan has carried, a bit for each.
    unsigned covered;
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

/// Warnings are not printed, and one about damaged or missing data is a failure: the decoder would go on, and fill
/// what it could not read with grey or with whatever the damage decodes to. Only a header of a later version and a
/// colour transform that libjpeg does not know pass, as they say nothing of the pixels.
void jpegMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && code != JWRN_JFIF_MAJOR && code != JWRN_ADOBE_XFORM)
        jpegFail(info);
}

/// Called as the decoder works, before each row of blocks that it reads: a progressive file can repeat its scans for
/// as long as it likes. Notes the components of the scan that is read.
void jpegProgress(j_common_ptr common)
{
    const auto& info = *reinterpret_cast<j_decompress_ptr>(common);
    JpegGuard& guard = guardOf(common);
    if (info.input_scan_number > guard.maxScans)
        jpegFail(common);
    for (const jpeg_component_info* component : std::span(info.cur_comp_info, info.comps_in_scan))
        guard.covered |= 1U << component->component_index;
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

/// What libjpeg needs for the picture of this header: the coefficients of each component at its own sampling, which
/// a file of several scans keeps for the whole picture until its last one, and room for the rows it works on. As the
/// sides are within the limits and no more than four components can be turned into colours, this is at the most
/// what four full components of a picture at the limits need, 8 bytes a pixel.
std::size_t jpegMemory(const jpeg_decompress_struct& info)
{
    const auto roundedUp = [](std::size_t count, std::size_t step) { return (count + step - 1) / step * step; };
    std::size_t bytes = 1 << 20;
    for (const jpeg_component_info& component : std::span(info.comp_info, info.num_components)) {
        const std::size_t across = roundedUp(component.width_in_blocks, component.h_samp_factor);
        const std::size_t down = roundedUp(component.height_in_blocks, component.v_samp_factor);
        // A row of blocks is 8 rows of samples; the decoder holds a few rows of blocks at the most sampling.
        bytes += across * down * sizeof(JBLOCK) + across * DCTSIZE * DCTSIZE * MAX_SAMP_FACTOR * 4;
    }
    return bytes;
}

/// Reads the header, and refuses what is past the limits. No pixel is allocated.
bool readJpegHeader(Jpeg& jpeg, const DecodeLimits& limits)
{
    if (!jpeg.created || setjmp(jpeg.guard.jump) != 0)
        return false;
    if (jpeg_read_header(&jpeg.info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!fits({jpeg.info.image_width, jpeg.info.image_height}, limits) || jpeg.info.num_components > 4)
        return false;
    if (jpeg_has_multiple_scans(&jpeg.info) && jpegMemory(jpeg.info) > limits.maxWorkingBytes)
        return false;
    // Past this, libjpeg refuses rather than allocate, whatever the file's scans ask for.
    jpeg.info.mem->max_memory_to_use =
        static_cast<long>(std::min<std::size_t>(jpegMemory(jpeg.info), std::numeric_limits<long>::max()));
    return true;
}

/// Whether every component came, to the full precision of every coefficient. A file of several scans that ends early
/// is a whole picture with no warning: blurred where the scans of a progressive file each refine it, without colour,
/// or without black ink, where a sequential file has a scan for each component.
bool jpegIsFinished(const jpeg_decompress_struct& info, unsigned covered)
{
    // libjpeg asks for a pointer that it does not write through.
    if (jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info)) && covered != (1U << info.num_components) - 1)
        return false;
    if (!info.progressive_mode)
        return true;
    for (int component = 0; component < info.num_components; ++component)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[component][k] != 0)
                return false;
    return true;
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
    // A file of several scans is read to its end here, before the first row.
    jpeg_start_decompress(&jpeg.info);
    output = {jpeg.info.output_width, jpeg.info.output_height};
    return jpeg.info.output_components == 4 && jpegIsFinished(jpeg.info, jpeg.guard.covered);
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

std::optional<ForeignPicture> judgeJpeg(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    Jpeg jpeg(bytes, limits.maxScans);
    if (!readJpegHeader(jpeg, limits))
        return {};
    const Size size(jpeg.info.image_width, jpeg.info.image_height);
    const Sides target = sidesOf(fittedSize(size, fit));
    Sides output;
    if (!startJpeg(jpeg, target, output))
        return {};
    std::vector<Colour> row(output.width);
    Reducer reducer(output, {std::min(target.width, output.width), std::min(target.height, output.height)});
    if (!readJpegRows(jpeg, row.data(), reducer))
        return {};
    return ForeignPicture{reducer.take(), size};
}

// PNG

// libpng reads the file as it is pushed to it, and calls back as the header and the rows are read. A callback holds
// nothing but plain values and pointers to what its caller made, and never allocates.

/// What the callbacks are given, and what they found.
struct PngReading {
    const DecodeLimits* limits = nullptr;
    png_infop info = nullptr;
    Sides sides;
    /// How many passes the rows come in.
    int passes = 0;
    /// The bytes of the chunks beside the pixels, which are skipped.
    std::size_t besideBytes = 0;
    /// Where the rows go: the whole picture when they come in passes, each of which fills a part of every row, and
    /// the reducer when they come once.
    Colour* whole = nullptr;
    Reducer* reducer = nullptr;
    /// The file's end chunk was read.
    bool ended = false;
    /// What libpng had not taken of the bytes when it paused.
    std::size_t unread = 0;
};

PngReading& readingOf(png_structp png)
{
    return *static_cast<PngReading*>(png_get_progressive_ptr(png));
}

/// A warning is a failure, as a JPEG's is: a damaged checksum, a chunk too large to skip, or a pixel stream that goes
/// on after the last row.
[[noreturn]] void pngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

/// What a file may carry beside its pixels however few they are: a colour profile, a few words.
constexpr std::size_t besideAnyPixels = 64 << 10;

/// A chunk that the game does not draw, handed over unpacked and dropped. The bytes that a file carries beside its
/// pixels, each chunk with its length, type and checksum, may not outweigh the pixels. The header, which comes
/// first, has been read.
int pngBeside(png_structp png, png_unknown_chunkp chunk)
{
    PngReading& reading = *static_cast<PngReading*>(png_get_user_chunk_ptr(png));
    const std::size_t pixels =
        std::size_t{png_get_image_width(png, reading.info)} * png_get_image_height(png, reading.info);
    reading.besideBytes += chunk->size + 12;
    if (reading.besideBytes > besideAnyPixels + pixels * sizeof(Colour))
        png_error(png, "more beside the pixels than the pixels");
    return 1;
}

/// The header is read, up to the first pixel data: refuses what is past the limits, asks for 8-bit RGBA rows whatever
/// the file holds, and pauses, so that its caller can make room for the rows.
void pngHeaderRead(png_structp png, png_infop info)
{
    PngReading& reading = readingOf(png);
    reading.sides = {png_get_image_width(png, info), png_get_image_height(png, info)};
    if (!fits(reading.sides, *reading.limits))
        png_error(png, "past the limits");
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    reading.passes = png_set_interlace_handling(png);
    if (reading.passes > 1 &&
        reading.sides.width * reading.sides.height * sizeof(Colour) > reading.limits->maxWorkingBytes)
        png_error(png, "its passes gathered past the limits");
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != reading.sides.width * sizeof(Colour))
        png_error(png, "not RGBA");
    reading.unread = png_process_data_pause(png, 0);
}

void pngRowRead(png_structp png, png_bytep row, png_uint_32 number, int)
{
    PngReading& reading = readingOf(png);
    // The reducer has room for the rows of the header, and takes no more.
    if (row == nullptr || number >= reading.sides.height || reading.reducer->isComplete())
        return;
    if (reading.whole)
        png_progressive_combine_row(png, reinterpret_cast<png_bytep>(reading.whole + number * reading.sides.width),
                                    row);
    else
        reading.reducer->add(reinterpret_cast<const Colour*>(row));
}

void pngEndRead(png_structp png, png_infop)
{
    PngReading& reading = readingOf(png);
    reading.ended = true;
    reading.unread = png_process_data_pause(png, 0);
}

/// A reader that owns what libpng takes.
struct Png {
    Png(std::string_view bytes, const DecodeLimits& limits) : bytes(bytes)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngFail);
        info = png ? png_create_info_struct(png) : nullptr;
        reading.limits = &limits;
        reading.info = info;
    }
    ~Png() { png_destroy_read_struct(&png, &info, nullptr); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    std::string_view bytes;
    /// How far libpng has taken the bytes.
    std::size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngReading reading;
};

/// Most of what a chunk beside the pixels may take to be skipped.
constexpr png_alloc_size_t maxChunkBytes = 1 << 20;

/// Hands libpng the rest of the file, until a callback pauses it or the bytes run out.
bool pushPng(Png& png)
{
    if (setjmp(png_jmpbuf(png.png)) != 0)
        return false;
    png.reading.unread = 0;
    const std::string_view rest = png.bytes.substr(png.at);
    // libpng reads the bytes and never writes them.
    png_process_data(png.png, png.info, reinterpret_cast<png_bytep>(const_cast<char*>(rest.data())), rest.size());
    png.at = png.bytes.size() - png.reading.unread;
    return true;
}

/// Reads the header up to the first pixel data, and refuses what is past the limits. No pixel is allocated.
bool readPngHeader(Png& png)
{
    if (!png.info || setjmp(png_jmpbuf(png.png)) != 0)
        return false;
    const Sides largest = sidesOf(png.reading.limits->largest);
    png_set_user_limits(png.png, static_cast<png_uint_32>(largest.width), static_cast<png_uint_32>(largest.height));
    png_set_chunk_malloc_max(png.png, maxChunkBytes);
    // Every chunk but the header, the palette, its transparency, the pixels and the end goes to `pngBeside`
    // unpacked, to be counted and dropped: text, profiles, suggested palettes, private chunks.
    png_set_keep_unknown_chunks(png.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_user_chunk_fn(png.png, &png.reading, pngBeside);
    png_set_progressive_read_fn(png.png, &png.reading, pngHeaderRead, pngRowRead, pngEndRead);
    return pushPng(png) && png.reading.passes > 0;
}

/// Whether every row of every pass has come.
bool pngRowsAreComplete(Png& png)
{
    if (!png.reading.ended)
        return false;
    if (png.reading.whole)
        return png_get_current_pass_number(png.png) >= 7;
    return png.reading.reducer->isComplete();
}

std::optional<ForeignPicture> judgePng(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    Png png(bytes, limits);
    if (!readPngHeader(png))
        return {};
    const Sides sides = png.reading.sides;
    const Size size(sides.width, sides.height);
    std::vector<Colour> whole(png.reading.passes > 1 ? sides.width * sides.height : 0);
    Reducer reducer(sides, sidesOf(fittedSize(size, fit)));
    png.reading.whole = whole.empty() ? nullptr : whole.data();
    png.reading.reducer = &reducer;
    if (!pushPng(png) || !pngRowsAreComplete(png))
        return {};
    if (!whole.empty())
        for (std::size_t y = 0; y < sides.height; ++y)
            reducer.add(whole.data() + y * sides.width);
    return ForeignPicture{reducer.take(), size};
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

std::optional<ForeignPicture> judgeForeign(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    if (isPng(bytes))
        return judgePng(bytes, limits, fit);
    if (isJpeg(bytes))
        return judgeJpeg(bytes, limits, fit);
    return {};
}

std::optional<Size> measureForeign(std::string_view bytes, const DecodeLimits& limits)
{
    if (isPng(bytes)) {
        Png png(bytes, limits);
        if (!readPngHeader(png))
            return {};
        return Size(png.reading.sides.width, png.reading.sides.height);
    }
    if (isJpeg(bytes))
        return measureJpeg(bytes, limits);
    return {};
}

Image decodeForeign(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    std::optional<ForeignPicture> picture = judgeForeign(bytes, limits, fit);
    return picture ? std::move(picture->image) : Image{};
}

} // namespace engine
