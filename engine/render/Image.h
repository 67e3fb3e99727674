#pragma once

#include "engine/base/Colour.h"
#include "engine/base/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

/// Pixels in memory, row by row from the top.
struct Image {
    /// The longest side that every device can draw.
    static constexpr int maxSide = 4096;

    int width = 0;
    int height = 0;
    std::vector<Colour> pixels{};

    static Image filled(int width, int height, Colour colour);
    /// The size that the header of a PNG or JPEG file gives, read without decoding anything; 0 x 0 for any other file.
    static Size measure(std::string_view bytes);
    /// Whether every device can draw a picture of that many pixels.
    static bool fitsEveryDevice(Size pixels);
    /// From the content of a PNG or JPEG file; empty when it is damaged, or when its header is too large for a device.
    static Image decode(std::string_view bytes);
    /// Takes the surface over and frees it. Null gives an empty image.
    static Image adopt(SDL_Surface* surface);

    bool isEmpty() const { return pixels.empty(); }
    Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Colour& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    bool savePng(const std::string& path) const;
};

/// Each channel times the other's, with 255 as 1.
constexpr Colour modulate(Colour a, Colour b)
{
    const auto times = [](int x, int y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b), times(a.a, b.a)};
}

constexpr Colour premultiplied(Colour colour)
{
    return modulate(colour, {colour.a, colour.a, colour.a, 255});
}

} // namespace engine
