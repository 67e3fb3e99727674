#pragma once

#include "engine/base/Colour.h"
#include "engine/render/Picture.h"

#include <span>

namespace engine {

class DrawList;

enum class Blend { Normal, Additive };

/// A corner of a triangle.
struct Vertex {
    Vec2 position{};
    /// In fractions of the whole texture, y down.
    Vec2 uv{};
    Colour colour{};
};

/// What a node draws on. Positions are in the node's own space, and every colour is multiplied by the node's
/// colour and opacity. What is off screen, transparent or hidden costs nothing.
class Canvas {
public:
    Canvas(DrawList& list, const Transform& worldToScreen, const Transform& nodeToWorld, Colour tint);

    /// From the node's space to the world's.
    const Transform& transform() const { return nodeToWorld_; }
    /// For drawing in another space than the node's; `{}` is the world's.
    void setTransform(const Transform& toWorld) { nodeToWorld_ = toWorld; }

    /// The picture's content box runs from (0, 0) to its size, and `placement` maps that into the node's space.
    void drawPicture(const Picture& picture, const Transform& placement = {}, Colour colour = {},
                     Blend blend = Blend::Normal);
    /// The part of a picture under a convex polygon that lies inside the picture's `box`.
    void drawPicturePart(const Picture& picture, std::span<const Vec2> polygon);
    /// Three vertices for each triangle. Without a texture they are plain colour.
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, Blend blend = Blend::Normal);
    /// A convex polygon.
    void drawPolygon(const Texture* texture, std::span<const Vertex> corners);
    void fillRect(const Rect& rect, Colour colour = {});

private:
    /// Premultiplied; additive light has no alpha, so that it can share a batch with everything else.
    Colour shade(Colour colour, Blend blend) const;

    DrawList& list_;
    Transform worldToScreen_;
    Transform nodeToWorld_;
    Colour tint_;
};

} // namespace engine
