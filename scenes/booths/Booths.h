#pragma once

#include "library/Engine.h"

// What the three booth games have in common.
namespace fair::booths {

constexpr int dollDesigns = 10;
constexpr const char* coinPicture = "Koin1.png";

/// The picture of the soft toy with design 0 to 9.
inline std::string dollPicture(int design)
{
    return format("Boneka%d.png", design + 1);
}

/// The short-lived glitter behind something that flies or falls for `seconds`.
inline ParticleSystem* makeTrail(float rate, float spread, float seconds)
{
    return ParticleSystem::flower({.rate = rate,
                                   .duration = seconds,
                                   .spread = {spread, spread},
                                   .life = {0.25, 0.25},
                                   .speed = {20, 20},
                                   .removeWhenFinished = true});
}

/// A turn to either side, of 180 to `mostDegrees`.
inline Action randomSpin(float seconds, int mostDegrees)
{
    const int direction = randomInt(0, 1) == 1 ? 1 : -1;
    return rotateBy(seconds, static_cast<float>(direction * randomInt(180, mostDegrees)));
}

} // namespace fair::booths
