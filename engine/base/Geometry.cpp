/*
 * Builds, applies and inverts affine maps, each held as two axis vectors and an origin.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Transform Transform::rotation(float degreesClockwise)
{
    const float sine = std::sin(radians(degreesClockwise));
    const float cosine = std::cos(radians(degreesClockwise));
    // At 90 degrees the x axis becomes (0, -1) and the y axis (1, 0), which is clockwise with y
    // up.
    return {.xAxis{cosine, -sine}, .yAxis{sine, cosine}};
}

Transform Transform::skewing(Vec2 angles)
{
    return {.xAxis{1, std::tan(radians(angles.y))}, .yAxis{std::tan(radians(angles.x)), 1}};
}

Rect Transform::operator()(const Rect& box) const
{
    const Vec2 corner = (*this)(box.origin());
    const Vec2 along = xAxis * box.width;
    const Vec2 up = yAxis * box.height;
    // Edges that run negative move the corner: a 2 by 1 box turned by 90 degrees reaches down by 2
    // and becomes 1 by 2.
    return {corner.x + std::min(along.x, 0.f) + std::min(up.x, 0.f),
            corner.y + std::min(along.y, 0.f) + std::min(up.y, 0.f), std::abs(along.x) + std::abs(up.x),
            std::abs(along.y) + std::abs(up.y)};
}

Transform Transform::inverse() const
{
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    if (determinant == 0)
        return {};
    Transform result{.xAxis = Vec2{yAxis.y, -xAxis.y} / determinant, .yAxis = Vec2{-yAxis.x, xAxis.x} / determinant};
    // `result.origin` is still zero here, so this applies the inverse axes alone.
    result.origin = -result(origin);
    return result;
}

} // namespace engine
