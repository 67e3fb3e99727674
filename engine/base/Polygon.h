#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

/// The corners of a convex shape, in order.
using Polygon = std::vector<Vec2>;

Polygon cornersOf(const Rect& box);
/// The part of a polygon on the right hand of a line.
Polygon rightOf(const Polygon& polygon, Vec2 through, Vec2 heading);
/// The part of a polygon inside a box.
Polygon clipped(Polygon polygon, const Rect& box);

/// Larger by `margin` on every side.
constexpr Rect grown(const Rect& box, float margin)
{
    return {box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
}
/// The smallest box around both.
Rect joined(const Rect& a, const Rect& b);

} // namespace engine
