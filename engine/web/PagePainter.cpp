#include "engine/web/PagePainter.h"

#include "engine/base/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The hole inside a box's border: the box less its edges, with radii less the edges beside them.
RoundedBox holeOf(const RoundedBox& box, const std::array<PagePainter::Edge, 4>& edges)
{
    const auto [left, top, right, bottom] = std::array{edges[0].width, edges[1].width, edges[2].width, edges[3].width};
    return {{box.rect.x + left, box.rect.y + top, box.rect.width - left - right, box.rect.height - top - bottom},
            {box.radii[0] - Vec2{left, top}, box.radii[1] - Vec2{right, top}, box.radii[2] - Vec2{right, bottom},
             box.radii[3] - Vec2{left, bottom}}};
}

/// The twice signed area of a triangle.
float crossOf(Vec2 a, Vec2 b, Vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

} // namespace

Rect overlapOf(const Rect& a, const Rect& b)
{
    const Vec2 origin{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {origin,
            {std::max(0.f, std::min(a.right(), b.right()) - origin.x),
             std::max(0.f, std::min(a.top(), b.top()) - origin.y)}};
}

std::vector<Vec2> RoundedBox::outline() const
{
    constexpr Vec2 outward[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The same turns for every box, worked out once.
    static const auto turns = [] {
        std::array<Vec2, 4 * cornerPoints> turns;
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i < cornerPoints; ++i) {
                const float angle = radians(90 * (corner + i / (cornerPoints - 1.f)));
                turns[corner * cornerPoints + i] = {std::cos(angle), std::sin(angle)};
            }
        return turns;
    }();
    const Vec2 half = rect.size().centre();
    Polygon points;
    points.reserve(turns.size());
    for (int corner = 0; corner < 4; ++corner) {
        // A radius that is too large shrinks on both axes, so that the end of a pill stays a half circle.
        Vec2 radius{std::max(radii[corner].x, 0.f), std::max(radii[corner].y, 0.f)};
        radius = radius / std::max({1.f, radius.x / std::max(half.x, 0.5f), radius.y / std::max(half.y, 0.5f)});
        const Vec2 centre = rect.centre() + Transform::scaling(outward[corner])(half - radius);
        for (int i = 0; i < cornerPoints; ++i) {
            const Vec2 turn = turns[corner * cornerPoints + i];
            points.push_back(centre - Vec2{radius.x * turn.x, radius.y * turn.y});
        }
    }
    return points;
}

bool RoundedBox::isSquare() const
{
    return std::ranges::all_of(radii, [](Vec2 radius) { return radius.x <= 0 && radius.y <= 0; });
}

void PagePainter::pushClip(const Rect& box)
{
    clips_.push_back(overlapOf(clip(), box));
}

void PagePainter::popClip()
{
    if (clips_.size() > 1)
        clips_.pop_back();
}

void PagePainter::fill(const RoundedBox& box, Colour colour)
{
    if (colour.a > 0)
        fillPolygon(box.outline(), colour);
}

void PagePainter::paint(const Texture* texture, const Rect& place, const RoundedBox& within, Colour tint)
{
    fillPolygon(clipped(within.outline(), place), tint, texture, place);
}

void PagePainter::stroke(const RoundedBox& box, const std::array<Edge, 4>& edges)
{
    const RoundedBox hole = holeOf(box, edges);
    const Polygon outer = box.outline();
    const Polygon inner = hole.outline();
    // Square corners are each one point of the outline, and the edges the four quads between them.
    if (box.isSquare() && hole.isSquare()) {
        for (int side = 0; side < 4; ++side) {
            const std::size_t from = static_cast<std::size_t>(side) * RoundedBox::cornerPoints;
            const std::size_t to = (from + RoundedBox::cornerPoints) % outer.size();
            fillPolygon({outer[from], outer[to], inner[to], inner[from]}, edges[(side + 1) % 4].colour);
        }
        return;
    }
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        // An edge runs from the middle of one corner to the middle of the next.
        const Edge& edge = edges[(i + RoundedBox::cornerPoints / 2) / RoundedBox::cornerPoints % 4];
        fillPolygon({outer[i], outer[next], inner[next], inner[i]}, edge.colour);
    }
}

Rect PagePainter::reachOf(const RoundedBox& box, const std::array<Edge, 4>& edges)
{
    // Every side runs between the two outlines, and so lies inside what both of them span.
    Polygon points = box.outline();
    std::ranges::copy(holeOf(box, edges).outline(), std::back_inserter(points));
    const auto [left, right] = std::ranges::minmax(points, {}, &Vec2::x);
    const auto [low, high] = std::ranges::minmax(points, {}, &Vec2::y);
    return {left.x, low.y, right.x - left.x, high.y - low.y};
}

void PagePainter::fillPolygon(Polygon polygon, Colour colour, const Texture* texture, const Rect& place)
{
    // A square corner of a box is the same point many times over.
    polygon.erase(std::unique(polygon.begin(), polygon.end()), polygon.end());
    const Polygon shown = clipped(std::move(polygon), clip());
    // Weighed as the canvas takes it: a fan of triangles from the first corner, each filled on its own.
    if (shown.size() >= 3) {
        weight_.quads += (shown.size() - 1) / 2;
        if (texture || colour.a > 0)
            for (std::size_t i = 2; i < shown.size(); ++i)
                weight_.pixels += std::abs(crossOf(shown[0], shown[i - 1], shown[i])) / 2;
    }
    if (!canvas_)
        return;
    std::vector<Vertex> corners;
    for (const Vec2 point : shown)
        corners.push_back({point, {(point.x - place.x) / place.width, (point.y - place.y) / place.height}, colour});
    canvas_->drawPolygon(texture, corners);
}

} // namespace engine
