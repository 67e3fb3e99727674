/*
 * Steps particle emitters on a stage at 60 steps a second and compares their counts and positions
 * with values worked out from rate, duration, life and gravity.
 */
#include "engine/particles/ParticleSystem.h"

#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using ParticleSystemTest = StageTest;

TEST_F(ParticleSystemTest, ABurstEmitsForItsDurationAndThenRemovesItself)
{
    const Ref burst = stage->add(
        ParticleSystem::flower({.rate = 110, .duration = 0.15f, .life = {0.5, 0}, .removeWhenFinished = true}));
    // 110 a second for 0.15 s gives 16.5, so 16 whole particles, all within their life of 0.5 s.
    // After 45 steps, 0.75 s, the last has died.
    step(25);
    EXPECT_EQ(burst->count(), 16);
    EXPECT_TRUE(burst->parent());
    step(20);
    EXPECT_FALSE(burst->parent());
}

TEST_F(ParticleSystemTest, AnEndlessEmitterFollowsItsRateUpToItsCapacity)
{
    const Ref trail =
        stage->add(ParticleSystem::flower({.rate = 0, .capacity = 40, .life = {1, 0}, .removeWhenFinished = true}));
    step(60);
    EXPECT_EQ(trail->count(), 0);
    trail->setRate(300);
    step(30);
    EXPECT_EQ(trail->count(), 40);
    trail->setRate(0);
    step(61);
    EXPECT_EQ(trail->count(), 0);
    EXPECT_TRUE(trail->parent());
}

TEST_F(ParticleSystemTest, FlightIsScaledAndOnlyGroupedParticlesFollowTheEmitter)
{
    for (const bool grouped : {false, true}) {
        // 61 a second for 0.02 s makes one particle. In a second it falls 20 / 2 = 10, which the
        // scale of 4 turns into 40: from 500 to 460.
        const ParticleSettings settings{
            .rate = 61, .duration = 0.02f, .life = {5, 0}, .speed = {0, 0}, .gravity = {0, -20}, .grouped = grouped};
        ParticleSystem* emitter = stage->add(ParticleSystem::fireworks(settings), {.at = Vec2{100, 500}, .scale = 4});
        step(60);
        emitter->setX(300);
        ASSERT_EQ(emitter->count(), 1);
        EXPECT_NEAR(emitter->positions()[0].x, grouped ? 300 : 100, 0.01);
        EXPECT_NEAR(emitter->positions()[0].y, 460, 1);
    }
}

} // namespace
} // namespace engine
