#include "tests/support/HostilePictures.h"

#include "tests/support/PictureFiles.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

namespace support {
namespace {

using engine::Image;

std::string bigEndian(unsigned value, int bytes)
{
    std::string word;
    for (int i = bytes - 1; i >= 0; --i)
        word += static_cast<char>(value >> (8 * i) & 0xFF);
    return word;
}

std::string jpegSegment(unsigned char marker, const std::string& content)
{
    return std::string{'\xFF', static_cast<char>(marker)} + bigEndian(content.size() + 2, 2) + content;
}

/// A 16000 x 16000 frame inside what a careless reader takes for a segment, with a 64 x 64 frame after it. A real
/// decoder reads FF 00 as a zero in the data, and goes on to the large frame.
std::string hiddenFrame()
{
    const std::string small = jpegOf(noise(64, 64));
    const std::string large = claimingSize(small, 16000, 16000).substr(2);
    return small.substr(0, 2) + "\xFF" + std::string(1, '\0') + bigEndian(large.size() + 2, 2) + large +
           small.substr(2);
}

/// A grey 64 x 64 progressive JPEG that sends its first scan again and again.
std::string repeatedScans(int scans)
{
    std::string file = "\xFF\xD8";
    file += jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\1'));
    file += jpegSegment(0xC2, "\x08" + bigEndian(64, 2) + bigEndian(64, 2) + "\x01\x01\x11" + std::string(1, '\0'));
    // One code of one bit, for a difference of zero: each of the 64 blocks costs one bit.
    std::string table(1, '\0');
    table += '\1';
    table += std::string(15, '\0');
    table += std::string(1, '\0');
    file += jpegSegment(0xC4, table);
    const std::string scan = jpegSegment(0xDA, std::string("\x01\x01") + std::string(4, '\0')) + std::string(8, '\0');
    for (int i = 0; i < scans; ++i)
        file += scan;
    return file + "\xFF\xD9";
}

/// The PNG with another size in its header, and the header's checksum made right again, so that only the size is
/// wrong.
std::string pngClaiming(int width, int height)
{
    std::string file = claimingSize(pngOf(noise(64, 64)), width, height);
    const auto* header = reinterpret_cast<const Bytef*>(file.data() + 12);
    return file.replace(29, 4, bigEndian(static_cast<unsigned>(crc32(0, header, 17)), 4));
}

std::string cut(std::string file)
{
    file.resize(file.size() / 2);
    return file;
}

/// Writes through libpng, which can interlace.
std::string writePng(const Image& image, int interlace)
{
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &file,
        [](png_structp png, png_bytep bytes, png_size_t count) {
            static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), count);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y)
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<engine::Colour*>(&image.at(0, y))));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

} // namespace

Image noise(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    Image image = Image::filled(width, height, {});
    for (engine::Colour& pixel : image.pixels)
        pixel = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                 static_cast<std::uint8_t>(random()), 255};
    return image;
}

std::vector<CraftedPicture> hostilePictures()
{
    return {
        {"hidden-frame.jpg", hiddenFrame()},
        {"large-frame.jpg", claimingSize(jpegOf(noise(64, 64)), 16000, 16000)},
        {"wide-frame.jpg", claimingSize(jpegOf(noise(64, 64)), 65000, 1)},
        {"large-header.png", pngClaiming(16000, 16000)},
        {"tall-header.png", pngClaiming(1, 1 << 30)},
        {"thousands-of-scans.jpg", repeatedScans(5000)},
        {"cut-short.jpg", cut(jpegOf(noise(256, 256)))},
        {"cut-short.png", cut(pngOf(noise(256, 256)))},
        {"cut-short-interlaced.png", cut(interlacedPngOf(noise(256, 256)))},
        {"text.png", "<html>not a picture</html>"},
    };
}

std::string interlacedPngOf(const Image& image)
{
    return writePng(image, PNG_INTERLACE_ADAM7);
}

std::string cmykJpegOf(const Image& image)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    jpeg_set_quality(&info, 95, TRUE);
    info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(image.width * 4);
    for (int y = 0; y < image.height; ++y) {
        // Stored inverted: each ink as the light that it lets through, with no black.
        for (int x = 0; x < image.width; ++x) {
            const engine::Colour pixel = image.at(x, y);
            row[4 * x] = pixel.r;
            row[4 * x + 1] = pixel.g;
            row[4 * x + 2] = pixel.b;
            row[4 * x + 3] = 255;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return file;
}

} // namespace support
