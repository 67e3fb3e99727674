/*
 * Supplies ready-made emitters as recipes, each handed with the caller's settings to the
 * constructor, which lays the settings on top. Fields a recipe leaves out keep their defaults,
 * such as an endless duration, a capacity of 500, and an angle of 90 with a variance of 180, which
 * sends particles in all directions. Rain and snow share a helper that fits them to the visible
 * window as it is at the moment of the call.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Centres the emitter one mean particle size above the window. The spread is a variance, so in a
// window 800 wide, 400 covers x from 0 to 800. It goes into the preset before the settings are
// applied, so a `spread` among them replaces it.
ParticleSystem* acrossTheTop(ParticleSystem::Recipe preset, const ParticleSettings& settings)
{
    const Size window = director().view().visibleSize();
    preset.spread = {window.width / 2, 0};
    ParticleSystem* particles = make<ParticleSystem>(preset, settings);
    particles->setPosition({window.width / 2, window.height + preset.size.mean});
    return particles;
}

} // namespace

ParticleSystem* ParticleSystem::rain(const ParticleSettings& settings)
{
    return acrossTheTop({.rate = 30,
                         .life = {4, 1},
                         .speed = {150, 40},
                         .angle = {-90, 8},
                         .size = {5, 1},
                         .gravity = {3, -12},
                         .startShade = {0.75f, 0.88f, 1, 1},
                         .endShade = {0.75f, 0.88f, 1, 0.6f}},
                        settings);
}

// Flakes live up to 16 s, so at most about 25 * 16 = 400 are alive, within the capacity of 600; a
// much higher `rate` needs a higher `capacity` too.
ParticleSystem* ParticleSystem::snow(const ParticleSettings& settings)
{
    return acrossTheTop({.rate = 25,
                         .capacity = 600,
                         .life = {12, 4},
                         .speed = {30, 15},
                         .angle = {-90, 25},
                         .size = {12, 4},
                         .gravity = {0, -4},
                         .endShade = {1, 1, 1, 0.3f}},
                        settings);
}

// Without gravity, the inward pull and the sideways push bend the paths into a swirl. About 75 *
// 2.5 = 188 particles live at once.
ParticleSystem* ParticleSystem::flower(const ParticleSettings& settings)
{
    return make<ParticleSystem>(Recipe{.rate = 75,
                                       .capacity = 300,
                                       .life = {2.5, 0.5},
                                       .speed = {70, 20},
                                       .size = {32, 12},
                                       .radialAcceleration = -15,
                                       .tangentialAcceleration = 25,
                                       .startShade = {1, 0.85f, 0.6f, 0.9f},
                                       .endShade = {1, 0.65f, 0.7f, 0},
                                       .shadeVariance = {0.2f, 0.25f, 0.4f, 0},
                                       .glints = true,
                                       .additive = true},
                                settings);
}

// A spark sent up at 170 against a pull of 110 rises for about 1.5 s and 131 units, then falls.
// 280 * 2 = 560 would exceed the default capacity of 500, so births are skipped while it is full.
ParticleSystem* ParticleSystem::fireworks(const ParticleSettings& settings)
{
    return make<ParticleSystem>(Recipe{.rate = 280,
                                       .life = {2, 0.6},
                                       .speed = {170, 45},
                                       .angle = {90, 18},
                                       .size = {10, 3},
                                       .gravity = {0, -110},
                                       .startShade = {1, 0.8f, 0.5f, 1},
                                       .endShade = {1, 0.5f, 0.6f, 0.2f},
                                       .shadeVariance = {0.2f, 0.3f, 0.4f, 0}},
                                settings);
}

ParticleSystem* ParticleSystem::sun(const ParticleSettings& settings)
{
    // Many more particles than this would add up to plain white, whatever their colour.
    return make<ParticleSystem>(Recipe{.rate = 36,
                                       .life = {0.8, 0.25},
                                       .speed = {18, 8},
                                       .size = {32, 8},
                                       .startShade = {1, 0.55f, 0.15f, 1},
                                       .endShade = {0.9f, 0.2f, 0.1f, 0},
                                       .additive = true},
                                settings);
}

// 4000 a second for 0.08 s makes about 320 particles, which fit the default capacity. The emptied
// node stays in its parent unless the settings ask for `removeWhenFinished`.
ParticleSystem* ParticleSystem::explosion(const ParticleSettings& settings)
{
    return make<ParticleSystem>(Recipe{.rate = 4000,
                                       .duration = 0.08f,
                                       .life = {1, 0.4},
                                       .speed = {320, 130},
                                       .size = {18, 6},
                                       .gravity = {0, -90},
                                       .radialAcceleration = -120,
                                       .startShade = {1, 0.8f, 0.3f, 1},
                                       .endShade = {1, 0.35f, 0.25f, 0},
                                       .shadeVariance = {0, 0.2f, 0.2f, 0}},
                                settings);
}

} // namespace engine
