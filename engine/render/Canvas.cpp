/*
 * Turns what a node draws into pictures and triangles in screen space and adds them to the draw
 * list. Positions pass through the node's transform and then the world's, while colours pass
 * through the tint and are premultiplied. Polygons and parts of pictures are reduced to triangles
 * first, so they are transformed and tinted just once, in drawTriangles.
 */
#include "engine/render/Canvas.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// From the pixels of the picture's texture to its content box.
Transform pixelsToContent(const Picture& picture)
{
    const Rect& region = picture.region;
    const Rect& box = picture.box;
    // Applied from right to left, turning y over: with region (10, 20) sized 100 x 50 and box (0,
    // 0) sized 50 x 25, pixel (10, 20) lands on (0, 25) and pixel (110, 70) on (50, 0).
    return Transform::translation({box.x, box.top()}) *
           Transform::scaling({box.width / region.width, -box.height / region.height}) *
           Transform::translation(-region.origin());
}

} // namespace

Canvas::Canvas(DrawList& list, const Transform& worldToScreen, const Transform& nodeToWorld, Colour tint)
    : list_(list), worldToScreen_(worldToScreen), nodeToWorld_(nodeToWorld), tint_(tint)
{
}

Colour Canvas::shade(Colour colour, Blend blend) const
{
    Colour shaded = premultiplied(modulate(colour, tint_));
    if (blend == Blend::Additive)
        shaded.a = 0;
    return shaded;
}

void Canvas::drawPicture(const Picture& picture, const Transform& placement, Colour colour, Blend blend)
{
    if (!picture.isEmpty())
        list_.addPicture(*picture.texture, picture.region,
                         worldToScreen_ * nodeToWorld_ * placement * pixelsToContent(picture), shade(colour, blend));
}

void Canvas::drawPicturePart(const Picture& picture, std::span<const Vec2> polygon)
{
    if (picture.isEmpty())
        return;
    const Transform toPixels = pixelsToContent(picture).inverse();
    std::vector<Vertex> corners;
    for (const Vec2 point : polygon)
        corners.push_back({point, picture.texture->uvOf(toPixels(point))});
    drawPolygon(picture.texture.get(), corners);
}

void Canvas::drawTriangles(const Texture* texture, std::span<const Vertex> vertices, Blend blend)
{
    const Transform toScreen = worldToScreen_ * nodeToWorld_;
    // One or two vertices left over at the end are ignored.
    for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
        std::array<Vertex, 3> triangle;
        std::ranges::transform(vertices.first(3), triangle.begin(), [&](const Vertex& vertex) {
            return Vertex{toScreen(vertex.position), vertex.uv, shade(vertex.colour, blend)};
        });
        list_.addTriangle(texture ? *texture : Texture::white(), triangle);
    }
}

void Canvas::drawPolygon(const Texture* texture, std::span<const Vertex> corners)
{
    // A fan around the first corner: five corners give three triangles, and fewer than three give
    // none.
    for (std::size_t i = 2; i < corners.size(); ++i)
        drawTriangles(texture, std::array{corners[0], corners[i - 1], corners[i]});
}

void Canvas::fillRect(const Rect& rect, Colour colour)
{
    // Stretches the unit square, which is the one white pixel's region, over the rectangle.
    const Transform stretch = Transform::translation(rect.origin()) * Transform::scaling({rect.width, rect.height});
    list_.addPicture(Texture::white(), {0, 0, 1, 1}, worldToScreen_ * nodeToWorld_ * stretch,
                     shade(colour, Blend::Normal));
}

} // namespace engine
