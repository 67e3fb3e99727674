/*
 * Hangs a weight from a moving rod by a limit joint and checks that it never strays beyond the
 * line's length and settles straight below the anchor.
 */
#include "engine/physics/PhysicsWorld.h"

#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using PhysicsWorldTest = StageTest;

TEST_F(PhysicsWorldTest, AWeightOnALineSwingsAfterItsAnchorAndComesToRest)
{
    Node* rod = stage->add(make<Node>(), {.at = Vec2{500, 400}, .rotation = 90});
    Node* tip = rod->add(make<Node>(), {.at = Vec2{0, 200}});
    Node* hook = stage->add(make<Node>(), {.at = Vec2{0, -400}, .anchor = Vec2{0.5, 0.5}});
    hook->setSize({30, 50});

    PhysicsWorld world;
    world.setGravity({0, -10000});
    PhysicsBody* anchor = world.addAnchorBody(*tip);
    world.addLimitJoint(world.addDynamicBody(*hook, 5), anchor, 0, 100);
    const auto run = [&](int steps, Vec2 drag) {
        for (int i = 0; i < steps; ++i) {
            rod->shift(drag);
            world.step(1.0f / 60);
            ASSERT_LE(distance(hook->position(), anchor->position()), 100.01);
        }
    };

    run(240, {});
    // The turned rod puts its tip at (500 + 200, 400), and the weight rests 100 below.
    EXPECT_LT(distance(hook->position(), {700, 300}), 0.5);
    // Five drags of 60 move the anchor from 700 to 400, and the weight lags behind.
    run(5, {-60, 0});
    EXPECT_GT(hook->x(), 430);
    run(240, {});
    EXPECT_LT(distance(hook->position(), {400, 300}), 0.5);
}

} // namespace
} // namespace engine
