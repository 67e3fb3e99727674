/*
 * Cuts convex polygons by lines and boxes, and joins boxes. `clipped` applies `rightOf` once for
 * each edge of the box.
 */
#include "engine/base/Polygon.h"

#include <algorithm>

namespace engine {

Polygon cornersOf(const Rect& box)
{
    return {box.origin(), {box.right(), box.y}, {box.right(), box.top()}, {box.x, box.top()}};
}

Polygon rightOf(const Polygon& polygon, Vec2 through, Vec2 heading)
{
    // Positive on the right: heading up from (0, 0), the point (3, 5) gives 3.
    const auto side = [&](Vec2 p) { return (p.x - through.x) * heading.y - (p.y - through.y) * heading.x; };
    Polygon kept;
    kept.reserve(polygon.size() + 1);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        if (side(from) >= 0)
            kept.push_back(from);
        // Only a true crossing adds a corner, since one on the line was kept above. Sides of 3 and
        // -1 cut at 3/4 of the way.
        if (side(from) * side(to) < 0)
            kept.push_back(lerp(from, to, side(from) / (side(from) - side(to))));
    }
    return kept;
}

Polygon clipped(Polygon polygon, const Rect& box)
{
    const Vec2 opposite{box.right(), box.top()};
    // The headings run clockwise round the box, which puts its inside on their right.
    polygon = rightOf(rightOf(polygon, box.origin(), {0, 1}), box.origin(), {-1, 0});
    return rightOf(rightOf(polygon, opposite, {0, -1}), opposite, {1, 0});
}

Rect joined(const Rect& a, const Rect& b)
{
    const Vec2 corner{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {corner, {std::max(a.right(), b.right()) - corner.x, std::max(a.top(), b.top()) - corner.y}};
}

} // namespace engine
