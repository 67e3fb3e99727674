/*
 * Draws SVG text into straight-alpha pixels and turns such pixels into PNG files or a quicker form
 * for the cache. Rendering goes through a cairo surface whose colours are premultiplied, so each
 * pixel is converted on its way into an Image, and blended edges are coarsened after that.
 * Cropping, pasting and encoding work on the same row-by-row array without checking coordinates,
 * so callers keep their areas inside the image.
 */
#include "tools/pictures/Image.h"

#include "tools/base/Owned.h"

#include <libdeflate.h>
#include <librsvg/rsvg.h>

#include <algorithm>

namespace packer {
namespace {

Bytes deflated(const void* data, std::size_t size, int level)
{
    const Owned<libdeflate_compressor, libdeflate_free_compressor> compressor(libdeflate_alloc_compressor(level));
    const std::size_t room = libdeflate_zlib_compress_bound(compressor.get(), size);
    const auto buffer = std::make_unique_for_overwrite<char[]>(room);
    return Bytes(buffer.get(), libdeflate_zlib_compress(compressor.get(), data, size, buffer.get(), room));
}

Bytes bigEndian(std::uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

int fromBigEndian(const Bytes& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    // The cast keeps a char above 127 from being sign-extended over the bytes already read. Bytes
    // 0, 0, 1, 2 give 258; input that ends too early makes `at` throw.
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | std::uint8_t(bytes.at(offset + i));
    return int(value);
}

Bytes pngChunk(const char* type, const Bytes& data)
{
    const Bytes body = type + data;
    // PNG counts only the data in the length, but takes the checksum over type and data together.
    return bigEndian(data.size()) + body + bigEndian(libdeflate_crc32(0, body.data(), body.size()));
}

Image::Pixel fromPremultiplied(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        const std::uint32_t value = argb >> shift & 255;
        // Undoes the multiplication by alpha, rounded to nearest: 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. The limit keeps a channel larger than its alpha from wrapping round in
        // eight bits.
        return std::uint8_t(alpha == 255 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), std::uint8_t(alpha)};
}

// Compares a pixel with its two neighbours on one line. It must differ from both by more than 6 in
// some channel, so the rim of a flat area and a gentle gradient do not count.
bool standsOut(Image::Pixel pixel, Image::Pixel before, Image::Pixel after)
{
    const auto differs = [&](Image::Pixel other) {
        return std::max({std::abs(pixel.red - other.red), std::abs(pixel.green - other.green),
                         std::abs(pixel.blue - other.blue), std::abs(pixel.alpha - other.alpha)}) > 6;
    };
    return pixel != before && differs(before) && differs(after);
}

/// The blended pixels along edges make up most of a file. Sixteen levels are as many as the eye tells apart there,
/// and save a quarter of the package; flat colours and gradients stay exact.
Image withCoarseEdges(const Image& exact)
{
    // Rounds to the nearest multiple of 17: 100 becomes 108 / 17 * 17 = 102, while 0 and 255 stay
    // as they are.
    const auto coarse = [](int level) { return std::uint8_t((level + 8) / 17 * 17); };
    // Neighbours are read from `exact`, not from this copy, or a pixel already changed would sway
    // the test of the next one.
    Image image = exact;
    for (int y = 1; y + 1 < exact.height(); ++y)
        for (int x = 1; x + 1 < exact.width(); ++x)
            if (const Image::Pixel pixel = exact.at(x, y); standsOut(pixel, exact.at(x - 1, y), exact.at(x + 1, y)) ||
                                                           standsOut(pixel, exact.at(x, y - 1), exact.at(x, y + 1)))
                image.at(x, y) = {coarse(pixel.red), coarse(pixel.green), coarse(pixel.blue), coarse(pixel.alpha)};
    return image;
}

} // namespace

Image::Image(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

Image Image::fromSvg(const std::string& svg, int width, int height, const std::string& source)
{
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(width), double(height)};

    GError* failure = nullptr;
    const Owned<RsvgHandle, g_object_unref> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure));
    if (document)
        rsvg_handle_render_document(document.get(), context.get(), &viewport, &failure);
    // Parsing and rendering share one error. A document that fails to parse is null and skips the
    // rendering, and its error is thrown here.
    if (const Owned<GError, g_error_free> error{failure})
        throw Error(source, error->message);

    cairo_surface_flush(surface.get());
    const auto* drawn = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    Image image(width, height);
    // Reads the surface as one unbroken array, which holds because ARGB32 rows are four bytes per
    // pixel with no padding.
    std::transform(drawn, drawn + image.pixels_.size(), image.pixels_.begin(), fromPremultiplied);
    return withCoarseEdges(image);
}

Area Image::drawnArea() const
{
    // Starts inside out, so the first drawn pixel sets all four sides. A lone pixel at (5, 3) of a
    // 10 by 10 image gives left 4, top 2, right 7, bottom 5, and so the area {4, 2, 3, 3}.
    int left = width_, top = height_, right = 0, bottom = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y).alpha != 0) {
                left = std::min(left, x - 1);
                top = std::min(top, y - 1);
                right = std::max(right, x + 2);
                bottom = y + 2;
            }
    // Any drawn pixel makes `right` at least 2, so 0 means a blank image. It still gets one pixel,
    // so that no crop is empty.
    if (right == 0)
        return {0, 0, 1, 1};
    left = std::max(left, 0);
    top = std::max(top, 0);
    return {left, top, std::min(right, width_) - left, std::min(bottom, height_) - top};
}

Image Image::cropped(const Area& area) const
{
    Image part(area.width, area.height);
    for (int y = 0; y < area.height; ++y)
        std::copy_n(&at(area.x, area.y + y), area.width, &part.at(0, y));
    return part;
}

void Image::paste(const Image& image, int x, int y, int border)
{
    // Clamping the row repeats the first and last rows above and below, and the fills repeat the
    // end pixels, so corners take the corner pixel. The image must not be empty, and the target
    // needs `border` pixels free on each side.
    for (int row = -border; row < image.height_ + border; ++row) {
        const Pixel* from = &image.at(0, std::clamp(row, 0, image.height_ - 1));
        Pixel* to = std::fill_n(&at(x - border, y + row), border, from[0]);
        to = std::copy_n(from, image.width_, to);
        std::fill_n(to, border, from[image.width_ - 1]);
    }
}

Bytes Image::png() const
{
    // Flat colours and level gradients compress best, and quickest, with no row filter at all.
    constexpr char noFilter = 0;
    const std::size_t rowSize = width_ * sizeof(Pixel);
    Bytes rows;
    rows.reserve((rowSize + 1) * height_);
    for (int y = 0; y < height_; ++y)
        (rows += noFilter).append(reinterpret_cast<const char*>(&at(0, y)), rowSize);

    const Bytes eightBitRgba{8, 6, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", bigEndian(width_) + bigEndian(height_) + eightBitRgba) +
           pngChunk("IDAT", deflated(rows.data(), rows.size(), 7)) + pngChunk("IEND", {});
}

Bytes Image::stored() const
{
    return bigEndian(width_) + bigEndian(height_) + deflated(pixels_.data(), pixels_.size() * sizeof(Pixel), 1);
}

Image Image::fromStored(const Bytes& stored)
{
    constexpr std::size_t header = 8;
    Image image(fromBigEndian(stored, 0), fromBigEndian(stored, 4));
    const Owned<libdeflate_decompressor, libdeflate_free_decompressor> decompressor(libdeflate_alloc_decompressor());
    // With no place given for the actual size, libdeflate also fails when the data unpacks to
    // fewer bytes than the header's width and height call for.
    if (libdeflate_zlib_decompress(decompressor.get(), stored.data() + header, stored.size() - header,
                                   image.pixels_.data(), image.pixels_.size() * sizeof(Pixel),
                                   nullptr) != LIBDEFLATE_SUCCESS)
        throw Error("asset cache", "a picture is damaged; delete the cache's folder");
    return image;
}

} // namespace packer
