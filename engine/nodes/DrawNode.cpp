/*
 * Turns each segment into triangles once, when it is added, and piles them up in one list that is
 * drawn whole.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>

namespace engine {

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Colour colour)
{
    constexpr int pointsPerEnd = 7;
    // The rim fades out over one unit, which smooths a thin slanting line.
    const float coreRadius = std::max(radius - 0.5f, 0.f);
    const float heading = std::atan2(to.y - from.y, to.x - from.x);

    // Points 0 to 6 go round `to` in steps of 30 degrees and 7 to 13 round `from`; the step from 6
    // to 7 makes a long side, and index 14 wraps to 0 and closes the outline.
    const auto outline = [&](int index) {
        const int end = index / pointsPerEnd % 2;
        const float angle = heading + radians(180.f * end - 90 + 180.f * (index % pointsPerEnd) / (pointsPerEnd - 1));
        const Vec2 outwards{std::cos(angle), std::sin(angle)};
        const Vec2 centre = end == 0 ? to : from;
        return std::pair{Vertex{centre + outwards * coreRadius, {}, colour},
                         Vertex{centre + outwards * (radius + 0.5f), {}, colours::clear}};
    };

    const Vertex middle{lerp(from, to, 0.5f), {}, colour};
    for (int i = 0; i < 2 * pointsPerEnd; ++i) {
        const auto [core, rim] = outline(i);
        const auto [nextCore, nextRim] = outline(i + 1);
        triangles_.insert(triangles_.end(), {middle, core, nextCore, core, rim, nextRim, core, nextRim, nextCore});
    }
}

} // namespace engine
