#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937 generator{std::random_device{}()};

} // namespace

void seedRandom(std::uint32_t seed)
{
    generator.seed(seed);
}

int randomInt(int low, int high)
{
    return high < low ? low : std::uniform_int_distribution(low, high)(generator);
}

float randomFraction()
{
    // A float holds 24 bits: with more, the largest draws would round up to 1.
    return static_cast<float>(generator() >> 8) / (1 << 24);
}

float randomBetween(float low, float high)
{
    return low + (high - low) * randomFraction();
}

} // namespace engine
