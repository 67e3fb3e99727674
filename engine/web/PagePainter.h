#pragma once

#include "engine/render/Canvas.h"

#include <array>
#include <vector>

namespace engine {

/// A CSS box: a rectangle, y down, with the radii of its corners clockwise from the upper left.
struct RoundedBox {
    Rect rect;
    std::array<Vec2, 4> radii{};

    /// Each corner has this many points in the outline, rounded or not.
    static constexpr int cornerPoints = 8;
    /// Clockwise from the upper left.
    std::vector<Vec2> outline() const;
    /// Whether no corner is rounded.
    bool isSquare() const;
};

/// Paints the parts of a web page on a canvas, cut to the window and to the boxes that hide their overflow.
class PagePainter {
public:
    /// One side of a box's border.
    struct Edge {
        float width;
        Colour colour;
    };

    PagePainter(Canvas& canvas, const Rect& window) : canvas_(canvas), clips_{window} {}

    const Rect& clip() const { return clips_.back(); }
    void pushClip(const Rect& box);
    void popClip();

    void fill(const RoundedBox& box, Colour colour);
    /// Stretches the texture over `place`, and shows what lies inside `within`.
    void paint(const Texture& texture, const Rect& place, const RoundedBox& within, Colour tint = {});
    /// The edges are left, top, right and bottom.
    void stroke(const RoundedBox& box, const std::array<Edge, 4>& edges);

private:
    void fillPolygon(std::vector<Vec2> polygon, Colour colour, const Texture* texture = nullptr,
                     const Rect& place = {0, 0, 1, 1});

    Canvas& canvas_;
    std::vector<Rect> clips_;
};

/// Of no size when they do not meet.
Rect overlapOf(const Rect& a, const Rect& b);

} // namespace engine
