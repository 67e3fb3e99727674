#pragma once

#include "tools/base/Files.h"

#include <cstdint>

namespace packer {

/// A rectangle of pixels, y down.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Pixels with straight alpha, the top row first.
class Image {
public:
    struct Pixel {
        std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
        bool operator==(const Pixel&) const = default;
    };

    /// A transparent image.
    explicit Image(int width = 0, int height = 0);
    /// Draws an SVG document so that it fills this size.
    static Image fromSvg(const std::string& svg, int width, int height, const std::string& source);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel& at(int x, int y) { return pixels_[y * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[y * width_ + x]; }

    /// What is drawn, with one clear pixel around it where there is room, so that its edge filters softly.
    Area drawnArea() const;
    Image cropped(const Area& area) const;
    /// Copies `image` to (x, y) and repeats its edge pixels `border` times around it.
    void paste(const Image& image, int x, int y, int border = 0);

    Bytes png() const;
    /// A form that is quick to write and to read, for the cache.
    Bytes stored() const;
    static Image fromStored(const Bytes& stored);

private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

} // namespace packer
