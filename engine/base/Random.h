#pragma once

#include <cstdint>

// The shared 32-bit Mersenne-Twister generator. Main thread only.
namespace engine {

/// Makes the run repeatable; unseeded, every run differs.
void seedRandom(std::uint32_t seed);

/// Uniform from `low` to `high`, both included; `low` when the range is empty.
int randomInt(int low, int high);

/// Uniform in [0, 1).
float randomFraction();

/// Uniform from `low` up to `high`.
float randomBetween(float low, float high);

} // namespace engine
