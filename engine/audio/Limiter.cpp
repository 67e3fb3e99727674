#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float ceiling = 0.95f * INT16_MAX;
/// For each sample: a gain that was halved is back in a fifth of a second.
constexpr float recovery = 1.00004f;

} // namespace

void Limiter::process(std::span<std::int16_t> samples)
{
    for (std::int16_t& sample : samples) {
        gain_ = std::min({headroom, gain_ * recovery, ceiling / std::max(1, std::abs(sample))});
        sample = static_cast<std::int16_t>(sample * gain_);
    }
}

} // namespace engine
