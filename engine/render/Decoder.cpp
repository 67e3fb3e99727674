#include "engine/render/Decoder.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

// Both libraries report errors by a long jump. So that no destructor is ever jumped over, each function that sets a
// jump point holds nothing but plain values, and what outlives a jump is made by its caller.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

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

bool givesUp(const DecodeLimits& limits)
{
    return limits.givesUp && limits.givesUp();
}

bool fits(Sides sides, const DecodeLimits& limits)
{
    const Sides largest = sidesOf(limits.largest);
    return sides.width >= 1 && sides.height >= 1 && sides.width <= largest.width && sides.height <= largest.height;
}

/// Whether a picture of that EXIF orientation is turned a quarter to show, so that its sides change places.
bool turnsAcross(int orientation)
{
    return orientation >= 5;
}

/// Where a pixel of a picture stored `width` x `height` shows, turned as its EXIF orientation says: orientation 6,
/// say, shows the first stored row as the right column.
std::pair<std::size_t, std::size_t> shownAt(std::size_t x, std::size_t y, Sides stored, int orientation)
{
    const auto [w, h] = stored;
    switch (orientation) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {h - 1 - y, x};
    case 7: return {h - 1 - y, w - 1 - x};
    case 8: return {y, w - 1 - x};
    default: return {x, y};
    }
}

/// Shrinks rows as they arrive, into a picture of the target's size: each of its pixels is the mean of the source
/// pixels that fall into it, weighted by their alpha so that clear pixels lend no colour to their neighbours. Each
/// pixel goes straight to where it shows, turned as the EXIF orientation says, so that no turned copy is made.
class Reducer {
public:
    Reducer(Sides from, Sides to, int orientation = 1)
        : from_(from), to_(to), orientation_(orientation), sums_(to.width), columnOf_(from.width)
    {
        for (std::size_t x = 0; x < from.width; ++x)
            columnOf_[x] = x * to.width / from.width;
        const bool across = turnsAcross(orientation);
        image_.width = static_cast<int>(across ? to.height : to.width);
        image_.height = static_cast<int>(across ? to.width : to.height);
        if (orientation == 1)
            image_.pixels.reserve(to.width * to.height);
        else
            image_.pixels.resize(to.width * to.height);
    }

    /// The next row, `from.width` pixels with straight alpha.
    void add(const Colour* row)
    {
        if (from_.width == to_.width && from_.height == to_.height) {
            if (orientation_ == 1) {
                image_.pixels.insert(image_.pixels.end(), row, row + from_.width);
                placed_ += from_.width;
            } else {
                for (std::size_t x = 0; x < from_.width; ++x)
                    place(row[x]);
            }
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

    bool isComplete() const { return placed_ == to_.width * to_.height; }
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

    void place(Colour pixel)
    {
        if (orientation_ == 1) {
            image_.pixels.push_back(pixel);
        } else {
            const auto [x, y] = shownAt(placed_ % to_.width, placed_ / to_.width, to_, orientation_);
            image_.pixels[y * image_.width + x] = pixel;
        }
        ++placed_;
    }

    void emitRow()
    {
        for (Sum& sum : sums_) {
            const auto channel = [&](std::uint64_t weighted) {
                return static_cast<std::uint8_t>((weighted + sum.alpha / 2) / sum.alpha);
            };
            place(sum.alpha == 0 ? Colour{0, 0, 0, 0}
                                 : Colour{channel(sum.red), channel(sum.green), channel(sum.blue),
                                          static_cast<std::uint8_t>((sum.alpha + sum.count / 2) / sum.count)});
            sum = {};
        }
    }

    Sides from_;
    Sides to_;
    int orientation_;
    std::vector<Sum> sums_;
    std::vector<std::size_t> columnOf_;
    std::size_t rowsIn_ = 0;
    std::size_t placed_ = 0;
    Image image_;
};

// JPEG

struct JpegGuard {
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    int maxScans;
    bool (*givesUp)();
    /// The components that some scan has carried, a bit for each.
    unsigned covered;
    /// The scan whose work has been counted, and the coefficients of blocks that each component's scans have decoded
    /// so far and may decode at the most.
    int countedScan;
    std::size_t decoded[MAX_COMPONENTS];
    std::size_t mostDecoded[MAX_COMPONENTS];
    /// How the picture is turned to show: an EXIF orientation, 1 to 8. Read from the first EXIF block of the header.
    int orientation;
    bool exifRead;
    bool headerRead;
};

/// How often each coefficient of each component's blocks may be decoded, over all the scans. The progressions that
/// encoders write decode each of the 64 about three times in all (libjpeg's own: 191 for brightness, 128 for colour),
/// and the work of a scan is about the coefficients that it decodes, whatever its bytes: arithmetic coding can carry a
/// pass over every coefficient of a block in a few bits.
constexpr std::size_t mostDecodedPerBlock = 2 * 3 * DCTSIZE2;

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

/// Called as the decoder works, before each row of blocks that it reads and each row that it gives: a progressive file
/// can repeat its scans for as long as it likes. Notes the components of the scan that is read, and counts the
/// coefficients that it will decode once its header is read, before any of its data: past the most, the picture is
/// refused before that work.
void jpegProgress(j_common_ptr common)
{
    const auto& info = *reinterpret_cast<j_decompress_ptr>(common);
    JpegGuard& guard = guardOf(common);
    if (info.input_scan_number > guard.maxScans || (guard.givesUp && guard.givesUp()))
        jpegFail(common);
    const bool counted = guard.countedScan == info.input_scan_number;
    guard.countedScan = info.input_scan_number;
    const std::size_t coefficients = info.progressive_mode ? info.Se - info.Ss + 1 : DCTSIZE2;
    for (const jpeg_component_info* component : std::span(info.cur_comp_info, info.comps_in_scan)) {
        const int index = component->component_index;
        guard.covered |= 1U << index;
        if (counted)
            continue;
        guard.decoded[index] +=
            std::size_t{info.MCUs_per_row} * info.MCU_rows_in_scan * component->MCU_blocks * coefficients;
        if (guard.decoded[index] > guard.mostDecoded[index])
            jpegFail(common);
    }
}

std::uint32_t exifWord(std::string_view bytes, std::size_t at, std::size_t size, bool little)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * (little ? i : size - 1 - i));
    return value;
}

/// The orientation of an EXIF block: the entry of its first directory, 1 to 8. Anything malformed, missing or
/// unknown reads as 1, upright, as browsers read it.
int exifOrientation(std::string_view block)
{
    constexpr std::uint32_t orientationTag = 0x0112;
    constexpr std::uint32_t shortType = 3;
    if (!block.starts_with(std::string_view("Exif\0\0", 6)))
        return 1;
    const std::string_view tiff = block.substr(6);
    if (tiff.size() < 8 || (!tiff.starts_with("II") && !tiff.starts_with("MM")))
        return 1;
    const bool little = tiff.starts_with("II");
    const std::size_t directory = exifWord(tiff, 4, 4, little);
    if (exifWord(tiff, 2, 2, little) != 42 || directory > tiff.size() - 2)
        return 1;
    const std::size_t entries =
        std::min<std::size_t>(exifWord(tiff, directory, 2, little), (tiff.size() - directory - 2) / 12);
    for (std::size_t entry = directory + 2; entry < directory + 2 + 12 * entries; entry += 12) {
        if (exifWord(tiff, entry, 2, little) != orientationTag)
            continue;
        const std::uint32_t value = exifWord(tiff, entry + 8, 2, little);
        const bool valid =
            exifWord(tiff, entry + 2, 2, little) == shortType && exifWord(tiff, entry + 4, 4, little) == 1;
        return valid && value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

/// Takes the next byte of the file, or fails where there is none.
unsigned jpegByte(j_decompress_ptr info)
{
    jpeg_source_mgr& source = *info->src;
    if (source.bytes_in_buffer == 0 && !source.fill_input_buffer(info))
        jpegFail(reinterpret_cast<j_common_ptr>(info));
    --source.bytes_in_buffer;
    return *source.next_input_byte++;
}

/// Reads an APP1 segment in the header in place, where it lies in the file, for the orientation of the first EXIF
/// block, and skips it: no more is kept of it than that number, whatever its length or how many there are.
boolean jpegApp1(j_decompress_ptr info)
{
    JpegGuard& guard = guardOf(reinterpret_cast<j_common_ptr>(info));
    const unsigned high = jpegByte(info);
    const std::size_t length = high << 8 | jpegByte(info);
    const std::size_t content = length > 2 ? length - 2 : 0;
    jpeg_source_mgr& source = *info->src;
    if (!guard.headerRead && !guard.exifRead && content <= source.bytes_in_buffer) {
        const std::string_view block(reinterpret_cast<const char*>(source.next_input_byte), content);
        if (block.starts_with(std::string_view("Exif\0\0", 6))) {
            guard.exifRead = true;
            guard.orientation = exifOrientation(block);
        }
    }
    if (content > 0)
        source.skip_input_data(info, static_cast<long>(content));
    return TRUE;
}

/// A decompressor that owns what libjpeg takes.
struct Jpeg {
    Jpeg(std::string_view bytes, const DecodeLimits& limits)
    {
        info.err = jpeg_std_error(&guard.errors);
        guard.errors.error_exit = jpegFail;
        guard.errors.emit_message = jpegMessage;
        guard.progress.progress_monitor = jpegProgress;
        guard.maxScans = limits.maxScans;
        guard.givesUp = limits.givesUp;
        guard.orientation = 1;
        if (setjmp(guard.jump) == 0) {
            jpeg_create_decompress(&info);
            created = true;
            info.progress = &guard.progress;
            jpeg_set_marker_processor(&info, JPEG_APP0 + 1, jpegApp1);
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

std::size_t roundedUp(std::size_t count, std::size_t step)
{
    return (count + step - 1) / step * step;
}

/// The sides of the picture as it shows.
Sides orientedSides(const Jpeg& jpeg)
{
    const Sides stored{jpeg.info.image_width, jpeg.info.image_height};
    return turnsAcross(jpeg.guard.orientation) ? Sides{stored.height, stored.width} : stored;
}

/// What libjpeg needs for the picture of this header: the coefficients of each component at its own sampling, which
/// a file of several scans keeps for the whole picture until its last one, and room for the rows it works on. As the
/// sides are within the limits and no more than four components can be turned into colours, this is at the most
/// what four full components of a picture at the limits need, 8 bytes a pixel.
std::size_t jpegMemory(const jpeg_decompress_struct& info)
{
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
    jpeg.guard.headerRead = true;
    // The limits are those of the picture as it shows, turned as its orientation says.
    if (!fits(orientedSides(jpeg), limits) || jpeg.info.num_components > 4)
        return false;
    for (const jpeg_component_info& component : std::span(jpeg.info.comp_info, jpeg.info.num_components)) {
        const std::size_t across = roundedUp(component.width_in_blocks, component.h_samp_factor);
        const std::size_t down = roundedUp(component.height_in_blocks, component.v_samp_factor);
        jpeg.guard.mostDecoded[component.component_index] = across * down * mostDecodedPerBlock;
    }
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

/// The most markers that a JPEG may hold outside its scans' coded data, fill bytes in front of a marker counted as
/// markers too. Each costs the decoder some tens of nanoseconds whatever its length, so that a million empty comments
/// take seventy times as long as an icon with 4 MiB of metadata in segments of 64 KiB, and 4096 of them about as long
/// as the icon itself. Encoders write tens, a profile split over its 255 segments among them.
constexpr std::size_t mostJpegMarkers = 4096;

/// Walks the markers up to the end marker, over each segment by its length. The coded data of a scan, with its
/// stuffed bytes and restart markers, is passed over: it costs what the pixels cost.
bool hasFewJpegMarkers(std::string_view bytes)
{
    std::size_t markers = 0;
    for (std::size_t at = 2; at + 1 < bytes.size();) {
        const std::size_t marker = bytes.find('\xFF', at);
        if (marker == std::string_view::npos || marker + 1 == bytes.size())
            return true;
        const auto code = static_cast<unsigned char>(bytes[marker + 1]);
        const bool restart = code >= 0xD0 && code <= 0xD7;
        if (code == 0x00 || restart) {
            at = marker + 2;
            continue;
        }
        if (++markers > mostJpegMarkers)
            return false;
        if (code == 0xD9)
            return true;
        // A fill byte, or a marker without a segment.
        if (code == 0xFF || code == 0x01 || code == 0xD8) {
            at = marker + 1 + (code != 0xFF);
            continue;
        }
        if (marker + 3 >= bytes.size())
            return true;
        const std::size_t length = std::size_t{static_cast<unsigned char>(bytes[marker + 2])} << 8 |
                                   static_cast<unsigned char>(bytes[marker + 3]);
        at = marker + 2 + std::max<std::size_t>(length, 2);
    }
    return true;
}

std::optional<Size> measureJpeg(std::string_view bytes, const DecodeLimits& limits)
{
    Jpeg jpeg(bytes, limits);
    if (!hasFewJpegMarkers(bytes) || !readJpegHeader(jpeg, limits))
        return {};
    const Sides sides = orientedSides(jpeg);
    return Size(sides.width, sides.height);
}

std::optional<ForeignPicture> judgeJpeg(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    Jpeg jpeg(bytes, limits);
    if (!hasFewJpegMarkers(bytes) || !readJpegHeader(jpeg, limits))
        return {};
    const Sides shown = orientedSides(jpeg);
    const Size size(shown.width, shown.height);
    const bool across = turnsAcross(jpeg.guard.orientation);
    // Decoded as it is stored, to the fitted size turned back.
    const Sides fitted = sidesOf(fittedSize(size, fit));
    const Sides target = across ? Sides{fitted.height, fitted.width} : fitted;
    Sides output;
    if (!startJpeg(jpeg, target, output))
        return {};
    std::vector<Colour> row(output.width);
    Reducer reducer(output, {std::min(target.width, output.width), std::min(target.height, output.height)},
                    jpeg.guard.orientation);
    if (!readJpegRows(jpeg, row.data(), reducer))
        return {};
    Image image = reducer.take();
    if (image.isEmpty())
        return {};
    return ForeignPicture{std::move(image), size};
}

// PNG

// libpng reads the file as it is pushed to it, and calls back as the header and the rows are read. A callback holds
// nothing but plain values and pointers to what its caller made, and never allocates.

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(at, 4))
        value = value << 8 | byte;
    return value;
}

/// Where a chunk that starts there ends: after its length, type, data and checksum.
std::size_t pngChunkEnd(std::string_view bytes, std::size_t chunk)
{
    return chunk + 12 + bigEndianAt(bytes, chunk);
}

bool isPixelChunk(std::string_view bytes, std::size_t chunk)
{
    return bytes.substr(chunk + 4, 4) == "IDAT";
}

/// What a walk over a file's chunks found.
struct PngChunks {
    /// Every chunk up to the end chunk lies within the file, has the right checksum, and is either beside the
    /// pixels or one that the decoder draws.
    bool whole = false;
    /// Where the end chunk ends.
    std::size_t end = 0;
    /// The bytes of compressed pixel data.
    std::size_t pixelBytes = 0;
};

/// The most chunks that a file may hold. A chunk beside the pixels costs little to skip, but each costs as much as a
/// hundred bytes of one: 300000 empty ones take eight times a single chunk of 4 MB. Encoders write tens.
constexpr std::size_t mostPngChunks = 16384;

/// Walks the chunks up to the end chunk without unpacking any. As the pixel data is unpacked no further than the
/// last row, what comes after it is judged here: a checksum that is wrong anywhere is damage, and a critical chunk
/// (its first letter upper case) that the decoder does not know changes what the file means, so neither is drawn.
PngChunks walkPngChunks(std::string_view bytes)
{
    constexpr std::string_view known[] = {"IHDR", "PLTE", "IDAT", "IEND"};
    PngChunks found;
    std::size_t count = 0;
    for (std::size_t at = 8; bytes.size() - at >= 12 && ++count <= mostPngChunks;) {
        const std::size_t length = bigEndianAt(bytes, at);
        if (length > bytes.size() - at - 12)
            return {};
        const std::string_view typed = bytes.substr(at + 4, 4 + length);
        const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size());
        if (checksum != bigEndianAt(bytes, at + 8 + length))
            return {};
        const std::string_view type = typed.substr(0, 4);
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && std::ranges::find(known, type) == std::end(known))
            return {};
        if (type == "IDAT")
            found.pixelBytes += length;
        at += 12 + length;
        if (type == "IEND") {
            found.whole = true;
            found.end = at;
            return found;
        }
    }
    return {};
}

/// What the callbacks are given, and what they found.
struct PngReading {
    const DecodeLimits* limits = nullptr;
    png_infop info = nullptr;
    Sides sides;
    /// How many passes the rows come in.
    int passes = 0;
    /// The rows of every pass, and the bytes that they take before they are compressed, each row behind its filter.
    std::size_t rowsWanted = 0;
    std::size_t rawBytes = 0;
    /// The rows that have come.
    std::size_t rowsIn = 0;
    /// A picture of a palette comes as an index a pixel, and is given its colours here, so that an index past the
    /// palette is seen: libpng would draw it black.
    bool paletted = false;
    int entries = 0;
    Colour palette[256] = {};
    bool pastPalette = false;
    /// Where the rows go: the whole picture, as it comes, when the rows come in passes, each of which fills a part of
    /// every row; the reducer when they come once, through `row` if they have a palette.
    png_bytep whole = nullptr;
    Colour* row = nullptr;
    Reducer* reducer = nullptr;
    /// What libpng had not taken of the bytes when it paused.
    std::size_t unread = 0;
};

PngReading& readingOf(png_structp png)
{
    return *static_cast<PngReading*>(png_get_progressive_ptr(png));
}

/// A warning is a failure, as a JPEG's is: a damaged checksum, or a pixel stream that is damaged or ends early.
[[noreturn]] void pngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

/// Counts the rows of every pass that holds any pixels, and the bytes that they take before they are compressed: a
/// filter byte, then the samples at the file's own depth.
void countPngRows(png_structp png, png_infop info, PngReading& reading)
{
    const std::size_t bits = std::size_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
    const auto add = [&](std::size_t columns, std::size_t rows) {
        if (columns == 0)
            return;
        reading.rowsWanted += rows;
        reading.rawBytes += rows * (1 + (columns * bits + 7) / 8);
    };
    const auto [width, height] = reading.sides;
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE)
        add(width, height);
    else
        for (int pass = 0; pass < 7; ++pass)
            add(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
}

/// The colours of the palette, and its transparency.
void readPngPalette(png_structp png, png_infop info, PngReading& reading)
{
    png_colorp colours = nullptr;
    png_get_PLTE(png, info, &colours, &reading.entries);
    png_bytep alphas = nullptr;
    int clear = 0;
    png_get_tRNS(png, info, &alphas, &clear, nullptr);
    for (int i = 0; i < reading.entries; ++i)
        reading.palette[i] = {colours[i].red, colours[i].green, colours[i].blue,
                              i < clear ? alphas[i] : std::uint8_t{255}};
}

/// The row's pixels as RGBA.
const Colour* pngPixels(PngReading& reading, png_const_bytep row)
{
    if (!reading.paletted)
        return reinterpret_cast<const Colour*>(row);
    for (std::size_t x = 0; x < reading.sides.width; ++x) {
        reading.pastPalette |= row[x] >= reading.entries;
        reading.row[x] = reading.palette[row[x]];
    }
    return reading.row;
}

/// The bytes of a pixel of the rows as they come: an index, or RGBA.
std::size_t pngPixelBytes(const PngReading& reading)
{
    return reading.paletted ? 1 : sizeof(Colour);
}

/// The header is read, up to the first pixel data: refuses what is past the limits, asks for 8-bit RGBA rows, or an
/// index a pixel for a palette, whatever the file holds, and pauses, so that its caller can make room for the rows.
void pngHeaderRead(png_structp png, png_infop info)
{
    PngReading& reading = readingOf(png);
    reading.sides = {png_get_image_width(png, info), png_get_image_height(png, info)};
    if (!fits(reading.sides, *reading.limits))
        png_error(png, "past the limits");
    countPngRows(png, info, reading);
    reading.paletted = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (reading.paletted) {
        readPngPalette(png, info, reading);
        png_set_packing(png);
    } else {
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    reading.passes = png_set_interlace_handling(png);
    if (reading.passes > 1 &&
        reading.sides.width * reading.sides.height * sizeof(Colour) > reading.limits->maxWorkingBytes)
        png_error(png, "its passes gathered past the limits");
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != reading.sides.width * pngPixelBytes(reading))
        png_error(png, "not RGBA or an index a pixel");
    reading.unread = png_process_data_pause(png, 0);
}

/// Rows come for every row of every pass; those that the pass does not hold leave the picture as it is.
void pngRowRead(png_structp png, png_bytep row, png_uint_32 number, int pass)
{
    PngReading& reading = readingOf(png);
    if (givesUp(*reading.limits))
        png_error(png, "given up");
    if (row == nullptr || number >= reading.sides.height || reading.rowsIn == reading.rowsWanted)
        return;
    if (reading.whole) {
        if (PNG_ROW_IN_INTERLACE_PASS(number, pass) && PNG_PASS_COLS(reading.sides.width, pass) > 0)
            ++reading.rowsIn;
        png_progressive_combine_row(png, reading.whole + number * reading.sides.width * pngPixelBytes(reading), row);
    } else {
        ++reading.rowsIn;
        reading.reducer->add(pngPixels(reading, row));
    }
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

/// Hands libpng the bytes from where it is up to `until`, or until a callback pauses it.
bool pushPng(Png& png, std::size_t until)
{
    if (setjmp(png_jmpbuf(png.png)) != 0)
        return false;
    png.reading.unread = 0;
    const std::string_view piece = png.bytes.substr(png.at, until - png.at);
    // libpng reads the bytes and never writes them.
    png_process_data(png.png, png.info, reinterpret_cast<png_bytep>(const_cast<char*>(piece.data())), piece.size());
    png.at = until - png.reading.unread;
    return true;
}

/// Reads the header up to the first pixel data, and refuses what is past the limits. No pixel is allocated.
bool readPngHeader(Png& png)
{
    if (!png.info || setjmp(png_jmpbuf(png.png)) != 0)
        return false;
    const Sides largest = sidesOf(png.reading.limits->largest);
    png_set_user_limits(png.png, static_cast<png_uint_32>(largest.width), static_cast<png_uint_32>(largest.height));
    // No chunk is longer than the file, and a chunk beside the pixels is skipped, never held.
    png_set_chunk_malloc_max(png.png, std::max<png_alloc_size_t>(png.bytes.size(), 1));
    // Every chunk but the header, the palette, its transparency, the pixels and the end is skipped unread: text that
    // may unpack to gigabytes, profiles, suggested palettes, private chunks. A critical chunk that libpng does not
    // know is an error.
    png_set_keep_unknown_chunks(png.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_progressive_read_fn(png.png, &png.reading, pngHeaderRead, pngRowRead, nullptr);
    return pushPng(png, png.bytes.size()) && png.reading.passes > 0;
}

/// The most compressed pixel data that rows of that many bytes come in: deflate grows what it cannot shrink by an
/// eighth at the most, and an encoder that flushes after every row adds a few bytes a row. Past it, the data holds
/// what unpacks to nothing, which would cost the time of unpacking and show nothing.
std::size_t mostPixelBytes(const PngReading& reading)
{
    return reading.rawBytes + reading.rawBytes / 8 + 16 * reading.rowsWanted + (64 << 10);
}

/// The most of the pixel data that libpng is handed at a time: past the last row, no more of it is unpacked.
constexpr std::size_t pngPiece = 16 << 10;

/// Hands libpng the rest of the file, up to the end chunk, a piece at a time until the last row has come. A chunk
/// beside the pixels goes whole, as libpng reads it only once it has all of it; the pixel data in pieces.
bool pushPngPieces(Png& png, std::size_t end)
{
    std::size_t chunk = 8;
    while (png.at < end && png.reading.rowsIn < png.reading.rowsWanted) {
        if (givesUp(*png.reading.limits))
            return false;
        while (pngChunkEnd(png.bytes, chunk) <= png.at)
            chunk = pngChunkEnd(png.bytes, chunk);
        std::size_t until = std::min(png.at + pngPiece, end);
        std::size_t last = chunk;
        while (pngChunkEnd(png.bytes, last) < until)
            last = pngChunkEnd(png.bytes, last);
        const std::size_t dataEnd = pngChunkEnd(png.bytes, last) - 4;
        if (!isPixelChunk(png.bytes, last) || until > dataEnd)
            until = pngChunkEnd(png.bytes, last);
        else
            until = std::max(until, last + 8);
        if (!pushPng(png, until))
            return false;
    }
    return true;
}

std::optional<ForeignPicture> judgePng(std::string_view bytes, const DecodeLimits& limits, Size fit)
{
    const PngChunks chunks = walkPngChunks(bytes);
    if (!chunks.whole)
        return {};
    Png png(bytes, limits);
    // Every checksum is right: libpng need not work them out again.
    if (png.info)
        png_set_crc_action(png.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    if (!readPngHeader(png) || chunks.pixelBytes > mostPixelBytes(png.reading))
        return {};
    const Sides sides = png.reading.sides;
    const Size size(sides.width, sides.height);
    const std::size_t rowBytes = sides.width * pngPixelBytes(png.reading);
    std::vector<png_byte> whole(png.reading.passes > 1 ? rowBytes * sides.height : 0);
    std::vector<Colour> row(png.reading.paletted ? sides.width : 0);
    Reducer reducer(sides, sidesOf(fittedSize(size, fit)));
    png.reading.whole = whole.empty() ? nullptr : whole.data();
    png.reading.row = row.data();
    png.reading.reducer = &reducer;
    if (!pushPngPieces(png, chunks.end) || png.reading.rowsIn < png.reading.rowsWanted)
        return {};
    for (std::size_t y = 0; !whole.empty() && y < sides.height; ++y) {
        if (givesUp(limits))
            return {};
        reducer.add(pngPixels(png.reading, whole.data() + y * rowBytes));
    }
    if (png.reading.pastPalette)
        return {};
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
