#include "tests/support/HostilePictures.h"

#include "tests/support/PictureFiles.h"
#include "tests/support/PictureLayouts.h"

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

/// The JPEG with the bytes after its start marker again and again, to as much as a download may bring.
std::string withInFront(const std::string& jpeg, const std::string& bytes)
{
    std::string front;
    while (jpeg.size() + front.size() + bytes.size() <= 4 << 20)
        front += bytes;
    return jpeg.substr(0, 2) + front + jpeg.substr(2);
}

/// A colour profile split over the 255 segments that it may take, as a tool writes a large one.
std::string splitProfile(const std::string& jpeg)
{
    std::string segments;
    for (int part = 1; part <= 255; ++part)
        segments += jpegSegment(0xE2, std::string("ICC_PROFILE\0", 12) + static_cast<char>(part) + '\xFF' +
                                          std::string(4000, static_cast<char>(part)));
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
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

/// A chunk of a PNG, with its length and checksum.
std::string pngChunk(const char* type, const std::string& content)
{
    std::string chunk = type + content;
    const auto* bytes = reinterpret_cast<const Bytef*>(chunk.data());
    const auto checksum = static_cast<unsigned>(crc32(0, bytes, static_cast<uInt>(chunk.size())));
    return bigEndian(static_cast<unsigned>(content.size()), 4) + chunk + bigEndian(checksum, 4);
}

/// The file with `chunks` between its header and its pixels.
std::string withChunksBeforePixels(std::string file, const std::string& chunks)
{
    // The signature and the 25 bytes of the header chunk.
    return file.insert(8 + 25, chunks);
}

/// That many empty chunks of a private type.
std::string privateChunks(int count)
{
    const std::string chunk = pngChunk("prVt", "");
    std::string chunks;
    for (int i = 0; i < count; ++i)
        chunks += chunk;
    return chunks;
}

std::string compressed(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    packed.resize(size);
    return packed;
}

/// A 64 x 64 PNG with 999 compressed text chunks of the type, each of which unpacks to a megabyte.
std::string textBomb(const char* type)
{
    const std::string text = compressed(std::string(1'000'000, ' '));
    // zTXt: keyword, method. iTXt: keyword, compressed, method, language, translated keyword.
    const std::string head =
        type == std::string("zTXt") ? std::string("Comment\0\0", 9) : std::string("Comment\0\1\0\0\0", 12);
    const std::string chunk = pngChunk(type, head + text);
    std::string chunks;
    for (int i = 0; i < 999; ++i)
        chunks += chunk;
    return withChunksBeforePixels(pngOf(noise(64, 64)), chunks);
}

/// Everything `deflate` gives for the input with that flush.
std::string deflated(z_stream& stream, const std::string& input, int flush)
{
    std::string output;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    char buffer[1 << 16];
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, flush);
        output.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0 || stream.avail_in > 0);
    return output;
}

/// A 64 x 64 PNG whose compressed pixels go on after the last row with 2 GiB of zeros, in a stream of two megabytes
/// that is otherwise right, down to its checksum.
std::string zeroTail()
{
    const Image image = noise(64, 64);
    std::string rows;
    for (int y = 0; y < image.height; ++y) {
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(&image.at(0, y)), image.width * sizeof(engine::Colour));
    }
    // A run of zeros that follows zeros compresses to the same bytes wherever it is, so one is made and repeated.
    const std::string zeros(16 << 20, '\0');
    constexpr int runs = 128;
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    std::string pixels = deflated(stream, rows, Z_NO_FLUSH) + deflated(stream, zeros, Z_SYNC_FLUSH);
    const std::string run = deflated(stream, zeros, Z_SYNC_FLUSH);
    deflateEnd(&stream);
    for (int i = 1; i < runs; ++i)
        pixels += run;
    // An empty last block of fixed codes, and the checksum of all that it unpacks to.
    pixels += std::string("\x03\x00", 2);
    uLong checksum = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uInt>(rows.size()));
    const uLong ofZeros = adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    for (int i = 0; i < runs; ++i)
        checksum = adler32_combine(checksum, ofZeros, static_cast<z_off_t>(zeros.size()));
    pixels += bigEndian(static_cast<unsigned>(checksum), 4);

    std::string file = "\x89PNG\r\n\x1a\n";
    file += pngChunk("IHDR", bigEndian(64, 4) + bigEndian(64, 4) + std::string("\x08\x06\0\0\0", 5));
    for (std::size_t at = 0; at < pixels.size(); at += 1 << 20)
        file += pngChunk("IDAT", pixels.substr(at, 1 << 20));
    return file + pngChunk("IEND", "");
}

/// An interlaced 64 x 64 PNG whose pixel stream ends, checksum and all, before its last pass, followed by the end.
std::string shortPasses()
{
    const std::string whole = interlacedPngOf(noise(64, 64));
    std::string packed;
    for (std::size_t at = 8; at + 12 <= whole.size();) {
        const std::size_t length =
            static_cast<unsigned char>(whole[at]) << 24 | static_cast<unsigned char>(whole[at + 1]) << 16 |
            static_cast<unsigned char>(whole[at + 2]) << 8 | static_cast<unsigned char>(whole[at + 3]);
        if (whole.compare(at + 4, 4, "IDAT") == 0)
            packed += whole.substr(at + 8, length);
        at += length + 12;
    }
    std::string rows(64 * 64 * 8, '\0');
    uLongf size = static_cast<uLongf>(rows.size());
    uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
               static_cast<uLong>(packed.size()));
    // The last pass holds half the rows, so three quarters of the data end within it.
    rows.resize(size * 3 / 4);
    return whole.substr(0, 8 + 25) + pngChunk("IDAT", compressed(rows)) + pngChunk("IEND", "");
}

/// Where the `n`th start of scan (from 0) begins, or the end.
std::size_t startOfScan(const std::string& file, int n)
{
    std::size_t at = 0;
    for (int i = 0; i <= n && at != std::string::npos; ++i)
        at = file.find("\xFF\xDA", at + 1);
    return std::min(at, file.size());
}

/// The JPEG cut where it reaches the share of its length, and closed by an end marker as if it were whole.
std::string closedEarly(std::string file, double share)
{
    file.resize(static_cast<std::size_t>(file.size() * share));
    return file + "\xFF\xD9";
}

/// The JPEG cut before its `n`th scan (from 0), and closed by an end marker.
std::string beforeScan(std::string file, int n)
{
    file.resize(startOfScan(file, n));
    return file + "\xFF\xD9";
}

/// A progressive JPEG that ends after its first few scans, as if that were all of it.
std::string fewScans()
{
    std::string file = jpegIn(noise(256, 256), {.progressive = true});
    file.resize(startOfScan(file, 3));
    return file + "\xFF\xD9";
}

/// A JPEG with a stretch of its coded pixels overwritten.
std::string garbled()
{
    std::string file = jpegOf(noise(128, 128));
    const std::size_t from = startOfScan(file, 0) + (file.size() - startOfScan(file, 0)) / 2;
    std::mt19937 random(7);
    for (std::size_t at = from; at < from + 64 && at + 2 < file.size(); ++at)
        file[at] = static_cast<char>(random());
    return file;
}

/// The rows of the image as a PNG's pixel stream holds them before it is compressed: each behind a filter byte of 0.
std::string plainRows(const Image& image, int rows)
{
    std::string stream;
    for (int y = 0; y < rows; ++y) {
        stream += '\0';
        stream.append(reinterpret_cast<const char*>(&image.at(0, y)), image.width * sizeof(engine::Colour));
    }
    return stream;
}

/// A PNG of that header and those chunks beside the pixels, and of that pixel stream, in chunks of at most a
/// megabyte.
std::string pngFile(const std::string& header, const std::string& beside, const std::string& pixels)
{
    std::string file = "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + beside;
    for (std::size_t at = 0; at < pixels.size(); at += 1 << 20)
        file += pngChunk("IDAT", pixels.substr(at, 1 << 20));
    return file + pngChunk("IEND", "");
}

std::string rgbaHeader(int width, int height)
{
    return bigEndian(width, 4) + bigEndian(height, 4) + std::string("\x08\x06\0\0\0", 5);
}

/// A 64 x 64 PNG of 8-bit indices into a palette of 16 colours, with `transparencies` entries of transparency; a
/// fifth of its indices point past the palette when `past` is set.
std::string palettePng(bool past, int transparencies)
{
    std::string palette;
    for (int i = 0; i < 16; ++i)
        palette += std::string{static_cast<char>(i * 16), static_cast<char>(255 - i * 16), '\x80'};
    std::string rows;
    for (int y = 0; y < 64; ++y) {
        rows += '\0';
        for (int x = 0; x < 64; ++x)
            rows += static_cast<char>((x + y) % (past ? 20 : 16));
    }
    const std::string header = bigEndian(64, 4) + bigEndian(64, 4) + std::string("\x08\x03\0\0\0", 5);
    std::string beside = pngChunk("PLTE", palette);
    if (transparencies > 0)
        beside += pngChunk("tRNS", std::string(transparencies, '\xC0'));
    return pngFile(header, beside, compressed(rows));
}

/// A 130 x 147 icon whose pixel stream holds about 4 MB of empty blocks of deflate, after its last row or before its
/// first, that unpack to nothing: what an icon's data is bounded by, rather than what it unpacks to.
std::string emptyBlocks(bool afterRows)
{
    const Image image = noise(130, 147);
    const std::string rows = plainRows(image, image.height);
    // An empty block of stored bytes, as a flush writes it.
    std::string empty;
    for (int i = 0; i < 800'000; ++i)
        empty += std::string("\0\0\0\xFF\xFF", 5);
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    std::string packed = deflated(stream, rows, Z_SYNC_FLUSH);
    deflateEnd(&stream);
    // The zlib header, then the data with no last block, then an empty last block of fixed codes and the checksum.
    const std::string head = packed.substr(0, 2);
    const std::string data = packed.substr(2);
    const uLong checksum = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uInt>(rows.size()));
    const std::string pixels =
        head + (afterRows ? data + empty : empty + data) + std::string("\x03\x00", 2) + bigEndian(checksum, 4);
    return pngFile(rgbaHeader(image.width, image.height), "", pixels);
}

/// Fine checks of two colours that differ in brightness and in both colour components, so that every block of every
/// component holds its highest frequencies at full strength.
Image fineChecks(int width, int height)
{
    Image image = Image::filled(width, height, {});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = (x + y) % 2 == 0 ? engine::Colour{255, 0, 255, 255} : engine::Colour{0, 255, 0, 255};
    return image;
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

std::vector<CraftedPicture> paddedPictures()
{
    const std::string picture = pngOf(noise(64, 64));
    return {
        {"text-bomb.png", textBomb("zTXt")},
        {"international-text-bomb.png", textBomb("iTXt")},
        {"large-chunk.png", withChunksBeforePixels(picture, pngChunk("prVt", std::string(4'000'000, 'x')))},
        {"split-profile.jpg", splitProfile(jpegOf(noise(64, 64)))},
    };
}

std::vector<CraftedPicture> costlyPictures()
{
    const std::string picture = pngOf(noise(64, 64));
    const std::string rows = plainRows(noise(64, 64), 64);
    std::string badChecksum = withChunksBeforePixels(picture, pngChunk("tEXt", std::string("Comment\0words", 13)));
    badChecksum[8 + 25 + 8 + 13] ^= 1;
    return {
        {"private-chunks.png", withChunksBeforePixels(picture, privateChunks(300'000))},
        {"zero-tail.png", zeroTail()},
        {"empty-blocks-after-rows.png", emptyBlocks(true)},
        {"empty-blocks-before-rows.png", emptyBlocks(false)},
        {"palette-past-entries.png", palettePng(true, 0)},
        {"long-transparency.png", palettePng(false, 32)},
        {"unknown-critical-chunk.png", withChunksBeforePixels(picture, pngChunk("BLOB", "drawn by no decoder"))},
        {"bad-checksum.png", badChecksum},
        {"no-pixels.png", pngFile(rgbaHeader(64, 64), "", "")},
        {"short-rows.png", pngFile(rgbaHeader(64, 64), "", compressed(rows.substr(0, rows.size() * 3 / 4)))},
        {"closed-early.jpg", closedEarly(jpegIn(illustration(2560, 1600), {}), 1.0 / 3)},
        {"garbled.jpg", garbled()},
        {"few-scans.jpg", fewScans()},
        {"short-passes.png", shortPasses()},
        // Each marker costs the decoder its time, whatever its length.
        {"empty-comments.jpg", withInFront(jpegOf(noise(64, 64)), jpegSegment(0xFE, ""))},
        {"redefined-tables.jpg",
         withInFront(jpegOf(noise(64, 64)), jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\1')))},
        {"fill-bytes.jpg", withInFront(jpegOf(noise(64, 64)), "\xFF")},
    };
}

std::vector<CraftedPicture> unfinishedPictures()
{
    const Image image = illustration(2560, 1600);
    return {
        {"brightness-only.jpg", beforeScan(jpegIn(image, {.scanPerComponent = true}), 1)},
        {"without-black.jpg",
         beforeScan(jpegIn(image, {.colours = JpegLayout::Colours::inks, .scanPerComponent = true}), 3)},
    };
}

std::vector<CraftedPicture> laboriousPictures()
{
    return {
        {"refined-scans.jpg", jpegIn(fineChecks(2560, 1600),
                                     {.subsampled = false, .arithmetic = true, .everyBitApart = true, .quality = 100})},
    };
}

std::string interlacedPngOf(const Image& image)
{
    return pngIn(image, {.interlaced = true});
}

std::string cmykJpegOf(const Image& image)
{
    return jpegIn(image, {.colours = JpegLayout::Colours::inks});
}

} // namespace support
