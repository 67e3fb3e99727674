/*
 * Checks that a rectangle includes its edges, and in which order and direction transforms combine.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesCountAsInside)
{
    // A corner and a size, so the far corner lies at 10 + 30 = 40 and 20 + 40 = 60.
    const Rect box{10, 20, 30, 40};
    EXPECT_TRUE(box.contains({40, 60}));
    EXPECT_FALSE(box.contains({40.01f, 60}));
    EXPECT_TRUE(box.intersects({40, 60, 5, 5}));
    EXPECT_FALSE(box.intersects({0, 0, 9.99f, 100}));
}

TEST(Transform, TurnsClockwiseAndInverts)
{
    const Transform map = Transform::translation({5, 0}) * Transform::rotation(90) * Transform::scaling({2, 3});
    // The rightmost factor acts first: {0, 1} is scaled to {0, 3}, turned to {3, 0} and moved to
    // {8, 0}.
    EXPECT_LT(distance(map(Vec2{0, 1}), {8, 0}), 1e-5);
    EXPECT_LT(distance(map.inverse()(Vec2{8, 0}), {0, 1}), 1e-5);
}

} // namespace
} // namespace engine
