#pragma once

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace engine {

/// Keeps the lines that are drawn on it until it is cleared.
class DrawNode : public Node {
public:
    /// A smooth line with round ends, reaching `radius` to each side.
    void drawSegment(Vec2 from, Vec2 to, float radius, Colour colour);
    void drawLine(Vec2 from, Vec2 to, float width, Colour colour) { drawSegment(from, to, width / 2, colour); }
    void clear() { triangles_.clear(); }

    void draw(Canvas& canvas) const override { canvas.drawTriangles(nullptr, triangles_); }

private:
    std::vector<Vertex> triangles_;
};

} // namespace engine
