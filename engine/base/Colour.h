#pragma once

#include <cstdint>

namespace engine {

/// Red, green, blue and alpha from 0 to 255; not premultiplied.
struct Colour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Colour&) const = default;
};

namespace colours {
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour grey{166, 166, 166};
inline constexpr Colour clear{0, 0, 0, 0};
} // namespace colours

} // namespace engine
