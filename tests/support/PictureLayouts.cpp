#include "tests/support/PictureLayouts.h"

#include <jpeglib.h>
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace support {
namespace {

using engine::Colour;
using engine::Image;

/// The samples of one row of the image, as the layout stores them.
std::vector<unsigned char> jpegRow(const Image& image, int y, JpegLayout::Colours colours)
{
    std::vector<unsigned char> row;
    for (int x = 0; x < image.width; ++x) {
        const Colour pixel = image.at(x, y);
        switch (colours) {
        case JpegLayout::Colours::rgb: row.insert(row.end(), {pixel.r, pixel.g, pixel.b}); break;
        case JpegLayout::Colours::grey:
            row.push_back(static_cast<unsigned char>((pixel.r * 77 + pixel.g * 150 + pixel.b * 29) >> 8));
            break;
        case JpegLayout::Colours::inks:
            // Stored inverted, as Adobe's programs do: each ink as the light that it lets through, with no black.
            row.insert(row.end(), {pixel.r, pixel.g, pixel.b, 255});
            break;
        }
    }
    return row;
}

void appendPng(png_structp png, png_bytep bytes, png_size_t count)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), count);
}

/// The rows of the image in the layout's samples, and the palette and its clearness where it has one.
struct PngRows {
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> clearness;
};

PngRows pngRows(const Image& image, const PngLayout& layout)
{
    PngRows made;
    std::map<std::uint32_t, png_byte> indexOf;
    for (int y = 0; y < image.height; ++y) {
        std::vector<png_byte>& row = made.rows.emplace_back();
        for (int x = 0; x < image.width; ++x) {
            const Colour pixel = image.at(x, y);
            switch (layout.colours) {
            case PngLayout::Colours::rgba:
                for (const std::uint8_t sample : {pixel.r, pixel.g, pixel.b, pixel.a}) {
                    row.push_back(sample);
                    if (layout.bitDepth == 16)
                        row.push_back(sample);
                }
                break;
            case PngLayout::Colours::greyAlpha:
                row.insert(row.end(),
                           {static_cast<png_byte>((pixel.r * 77 + pixel.g * 150 + pixel.b * 29) >> 8), pixel.a});
                break;
            case PngLayout::Colours::palette: {
                const std::uint32_t key = std::uint32_t{pixel.r} << 24 | pixel.g << 16 | pixel.b << 8 | pixel.a;
                const auto [at, added] = indexOf.try_emplace(key, static_cast<png_byte>(made.palette.size()));
                if (added) {
                    EXPECT_LT(made.palette.size(), 256U) << "too many colours for a palette";
                    made.palette.push_back({pixel.r, pixel.g, pixel.b});
                    made.clearness.push_back(pixel.a);
                }
                row.push_back(at->second);
                break;
            }
            }
        }
    }
    return made;
}

/// Packet text of XMP, as editing programs write their history, of that many bytes.
std::string xmpPacket(std::size_t bytes)
{
    const std::string head = "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>";
    const std::string tail = "</x:xmpmeta><?xpacket end='w'?>";
    std::string packet = head;
    while (packet.size() + tail.size() < bytes)
        packet += "<stEvt:action>saved</stEvt:action>\n";
    packet.resize(bytes > tail.size() ? bytes - tail.size() : 0, ' ');
    return packet + tail;
}

/// An EXIF block with a maker's name and the orientation, little-endian for odd orientations and big-endian for even
/// ones, as cameras of both kinds write it.
std::string exifBlock(int orientation)
{
    const bool little = orientation % 2 == 1;
    const auto word = [little](unsigned value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            const int shift = little ? 8 * i : 8 * (bytes - 1 - i);
            out += static_cast<char>(value >> shift & 0xFF);
        }
        return out;
    };
    std::string tiff = little ? "II" : "MM";
    tiff += word(42, 2) + word(8, 4);
    // Two entries, sorted by tag: the maker's name, kept after the directory, and the orientation.
    tiff += word(2, 2);
    tiff += word(0x010F, 2) + word(2, 2) + word(7, 4) + word(8 + 2 + 2 * 12 + 4, 4);
    tiff += word(0x0112, 2) + word(3, 2) + word(1, 4) + word(static_cast<unsigned>(orientation), 2) + word(0, 2);
    tiff += word(0, 4);
    tiff += std::string("Camera\0", 7);
    return std::string("Exif\0\0", 6) + tiff;
}

int pngColourType(PngLayout::Colours colours)
{
    switch (colours) {
    case PngLayout::Colours::palette: return PNG_COLOR_TYPE_PALETTE;
    case PngLayout::Colours::greyAlpha: return PNG_COLOR_TYPE_GRAY_ALPHA;
    default: return PNG_COLOR_TYPE_RGB_ALPHA;
    }
}

} // namespace

Image storedFor(const Image& image, int orientation)
{
    // Each turn is its own undoing, but a quarter turn, which the other quarter turn undoes.
    const int undoing = orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
    const bool across = undoing >= 5;
    Image stored = Image::filled(across ? image.height : image.width, across ? image.width : image.height, {});
    const int w = image.width;
    const int h = image.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto [sx, sy] = [&]() -> std::pair<int, int> {
                switch (undoing) {
                case 2: return {w - 1 - x, y};
                case 3: return {w - 1 - x, h - 1 - y};
                case 4: return {x, h - 1 - y};
                case 5: return {y, x};
                case 6: return {h - 1 - y, x};
                case 7: return {h - 1 - y, w - 1 - x};
                case 8: return {y, w - 1 - x};
                default: return {x, y};
                }
            }();
            stored.at(sx, sy) = image.at(x, y);
        }
    return stored;
}

std::string jpegIn(const Image& shown, const JpegLayout& layout)
{
    const Image image = layout.orientation != 0 ? storedFor(shown, layout.orientation) : shown;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = image.width;
    info.image_height = image.height;
    switch (layout.colours) {
    case JpegLayout::Colours::rgb:
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        break;
    case JpegLayout::Colours::grey:
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
        break;
    case JpegLayout::Colours::inks:
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        break;
    }
    jpeg_set_defaults(&info);
    if (layout.colours == JpegLayout::Colours::inks) {
        jpeg_set_colorspace(&info, JCS_CMYK);
        info.write_Adobe_marker = TRUE;
    }
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (!layout.subsampled)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (layout.progressive)
        jpeg_simple_progression(&info);
    std::vector<jpeg_scan_info> scans;
    if (layout.everyCoefficientApart) {
        // Scan: components, which, first and last coefficient, and the bits that earlier and this one leave out.
        scans.push_back({info.num_components, {0, 1, 2, 3}, 0, 0, 0, 0});
        for (int c = 0; c < info.num_components; ++c)
            for (int k = 1; k < DCTSIZE2; ++k)
                scans.push_back({1, {c}, k, k, 0, 0});
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    if (layout.everyBitApart) {
        // The first scan of each band leaves out all but the highest bits that 8-bit samples allow; each scan after
        // it adds one.
        constexpr int bits = 10;
        scans.push_back({info.num_components, {0, 1, 2, 3}, 0, 0, 0, bits});
        for (int bit = bits - 1; bit >= 0; --bit)
            scans.push_back({info.num_components, {0, 1, 2, 3}, 0, 0, bit + 1, bit});
        for (int c = 0; c < info.num_components; ++c) {
            scans.push_back({1, {c}, 1, 63, 0, bits});
            for (int bit = bits - 1; bit >= 0; --bit)
                scans.push_back({1, {c}, 1, 63, bit + 1, bit});
        }
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    if (layout.scanPerComponent) {
        for (int c = 0; c < info.num_components; ++c)
            scans.push_back({1, {c}, 0, 63, 0, 0});
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    info.restart_in_rows = layout.restartRows;
    info.arith_code = layout.arithmetic;
    jpeg_start_compress(&info, TRUE);
    if (layout.orientation != 0) {
        const std::string exif = exifBlock(layout.orientation);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          static_cast<unsigned>(exif.size()));
    }
    // A segment holds at most 64 KiB, so a long history takes several.
    const std::string xmp = layout.xmpBytes != 0 ? xmpPacket(layout.xmpBytes) : std::string();
    for (std::size_t at = 0; at < xmp.size(); at += 60000) {
        const std::string segment = std::string("http://ns.adobe.com/xap/1.0/\0", 29) + xmp.substr(at, 60000);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(segment.data()),
                          static_cast<unsigned>(segment.size()));
    }
    for (int y = 0; y < image.height; ++y) {
        std::vector<unsigned char> row = jpegRow(image, y, layout.colours);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return file;
}

std::string pngIn(const Image& image, const PngLayout& layout)
{
    PngRows made = pngRows(image, layout);
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, appendPng, nullptr);
    png_set_IHDR(png, info, image.width, image.height, layout.bitDepth, pngColourType(layout.colours),
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!made.palette.empty()) {
        png_set_PLTE(png, info, made.palette.data(), static_cast<int>(made.palette.size()));
        png_set_tRNS(png, info, made.clearness.data(), static_cast<int>(made.clearness.size()), nullptr);
    }
    std::string xmp = layout.xmpBytes != 0 ? xmpPacket(layout.xmpBytes) : std::string();
    png_text text{};
    text.compression = PNG_ITXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("XML:com.adobe.xmp");
    text.text = xmp.data();
    text.itxt_length = xmp.size();
    text.lang = const_cast<char*>("");
    text.lang_key = const_cast<char*>("");
    if (!xmp.empty())
        png_set_text(png, info, &text, 1);
    std::vector<png_bytep> rows;
    for (std::vector<png_byte>& row : made.rows)
        rows.push_back(row.data());
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

Image illustration(int width, int height)
{
    Image image = Image::filled(width, height, {});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Four shades of each primary: 64 colours, drawn as bands that cross, with checks over them.
            const auto shade = [](int at, int side) { return static_cast<std::uint8_t>(at * 4 / side * 85); };
            const bool check = (x / 48 + y / 48) % 2 == 0;
            const bool clear = x < 32 && y < 32;
            image.at(x, y) = {shade(x, width), shade(y, height), check ? std::uint8_t{255} : std::uint8_t{85},
                              clear ? std::uint8_t{0} : std::uint8_t{255}};
        }
    return image;
}

std::vector<CraftedPicture> ordinaryPictures(int width, int height)
{
    using Jpeg = JpegLayout::Colours;
    using Png = PngLayout::Colours;
    const Image image = illustration(width, height);
    return {
        {"baseline-420.jpg", jpegIn(image, {})},
        {"baseline-444.jpg", jpegIn(image, {.subsampled = false})},
        {"progressive-420.jpg", jpegIn(image, {.progressive = true})},
        {"progressive-444.jpg", jpegIn(image, {.subsampled = false, .progressive = true})},
        {"grey.jpg", jpegIn(image, {.colours = Jpeg::grey})},
        {"inks.jpg", jpegIn(image, {.colours = Jpeg::inks})},
        {"progressive-inks.jpg", jpegIn(image, {.colours = Jpeg::inks, .progressive = true})},
        {"restarts.jpg", jpegIn(image, {.restartRows = 1})},
        {"arithmetic.jpg", jpegIn(image, {.arithmetic = true})},
        {"arithmetic-restarts.jpg", jpegIn(image, {.restartRows = 1, .arithmetic = true})},
        {"progressive-arithmetic.jpg", jpegIn(image, {.progressive = true, .arithmetic = true})},
        {"scan-per-component.jpg", jpegIn(image, {.scanPerComponent = true})},
        {"inks-scan-per-component.jpg", jpegIn(image, {.colours = Jpeg::inks, .scanPerComponent = true})},
        {"arithmetic-scan-per-component.jpg", jpegIn(image, {.arithmetic = true, .scanPerComponent = true})},
        {"8-bit.png", pngIn(image, {})},
        {"16-bit.png", pngIn(image, {.bitDepth = 16})},
        {"palette.png", pngIn(image, {.colours = Png::palette})},
        {"grey-alpha.png", pngIn(image, {.colours = Png::greyAlpha})},
        {"interlaced.png", pngIn(image, {.interlaced = true})},
        // What cameras, phones and editing programs add to a picture.
        {"xmp.png", pngIn(image, {.xmpBytes = 1'200'000})},
        {"xmp.jpg", jpegIn(image, {.xmpBytes = 1'200'000})},
        {"mirrored.jpg", jpegIn(image, {.orientation = 2})},
        {"upside-down.jpg", jpegIn(image, {.orientation = 3})},
        {"mirrored-upside-down.jpg", jpegIn(image, {.orientation = 4})},
        {"mirrored-quarter-left.jpg", jpegIn(image, {.subsampled = false, .orientation = 5})},
        {"quarter-right.jpg", jpegIn(image, {.orientation = 6})},
        {"progressive-mirrored-quarter-right.jpg", jpegIn(image, {.progressive = true, .orientation = 7})},
        {"quarter-left.jpg", jpegIn(image, {.colours = Jpeg::inks, .orientation = 8})},
        {"upright.jpg", jpegIn(image, {.orientation = 1, .xmpBytes = 100'000})},
    };
}

} // namespace support
