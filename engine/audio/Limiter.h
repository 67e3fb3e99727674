#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// Keeps many sounds at once from clipping. They are mixed `headroom` times too quietly; the limiter brings the sum
/// back to its level, or as near to that as fits.
class Limiter {
public:
    static constexpr float headroom = 4;

    /// Samples of both channels in turn.
    void process(std::span<std::int16_t> samples);

private:
    float gain_ = headroom;
};

} // namespace engine
