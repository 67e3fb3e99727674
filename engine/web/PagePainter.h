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

/// Paints the parts of a web page on a canvas, cut to the window and to the boxes that hide their overflow, and weighs
/// what it emits as it goes. One without a canvas only weighs: a frame learns what a shape will cost from the very
/// polygons that painting it would emit.
class PagePainter {
public:
    /// One side of a box's border.
    struct Edge {
        float width;
        Colour colour;
    };
    /// What has been emitted so far: quads, a polygon counting as many as it has pairs of triangles, and the pixels of
    /// the window that its triangles cover, where they show.
    struct Weight {
        std::size_t quads = 0;
        double pixels = 0;
    };

    PagePainter(Canvas& canvas, const Rect& window) : canvas_(&canvas), clips_{window} {}
    explicit PagePainter(const Rect& window) : clips_{window} {}

    const Rect& clip() const { return clips_.back(); }
    void pushClip(const Rect& box);
    void popClip();
    const Weight& weight() const { return weight_; }

    void fill(const RoundedBox& box, Colour colour);
    /// Stretches the texture over `place`, and shows what lies inside `within`. Null only for a painter that weighs.
    void paint(const Texture* texture, const Rect& place, const RoundedBox& within, Colour tint = {});
    /// The edges are left, top, right and bottom. Each side is filled from the box's outline to the hole inside the
    /// border, which lies past the box's far side when the border is wider than the box.
    void stroke(const RoundedBox& box, const std::array<Edge, 4>& edges);
    /// What the sides of such a border cover, wherever they reach.
    static Rect reachOf(const RoundedBox& box, const std::array<Edge, 4>& edges);

private:
    void fillPolygon(std::vector<Vec2> polygon, Colour colour, const Texture* texture = nullptr,
                     const Rect& place = {0, 0, 1, 1});

    /// Null when it only weighs.
    Canvas* canvas_ = nullptr;
    std::vector<Rect> clips_;
    Weight weight_;
};

/// Of no size when they do not meet.
Rect overlapOf(const Rect& a, const Rect& b);

} // namespace engine
