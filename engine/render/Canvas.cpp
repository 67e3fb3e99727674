#include "engine/render/Canvas.h"

#include "engine/render/Batcher.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// Below this many screen pixels for each texture pixel, plain filtering skips pixels and sparkles.
constexpr float shrunkenBelow = 0.48f;

/// From the pixels of the picture's texture to its content box.
Transform pixelsToContent(const Picture& picture)
{
    const Rect& region = picture.region;
    const Rect& box = picture.box;
    return Transform::translation({box.x, box.top()}) *
           Transform::scaling({box.width / region.width, -box.height / region.height}) *
           Transform::translation(-region.origin());
}

Vec2 toUv(const Texture& texture, Vec2 pixel)
{
    return {pixel.x / texture.size().width, pixel.y / texture.size().height};
}

std::array<Vec2, 6> trianglesOf(const Rect& rect)
{
    const Vec2 opposite{rect.right(), rect.top()};
    return {rect.origin(), {rect.right(), rect.y}, opposite, rect.origin(), opposite, {rect.x, rect.top()}};
}

bool isShrunken(const Texture& texture, std::span<const Vertex, 3> triangle)
{
    const Vec2 uv = triangle[1].uv - triangle[0].uv;
    const float pixels = Vec2{uv.x * texture.size().width, uv.y * texture.size().height}.length();
    return distance(triangle[0].position, triangle[1].position) < shrunkenBelow * pixels;
}

Rect boundsOf(std::span<const Vertex, 3> triangle)
{
    const auto [left, right] = std::minmax({triangle[0].position.x, triangle[1].position.x, triangle[2].position.x});
    const auto [bottom, top] = std::minmax({triangle[0].position.y, triangle[1].position.y, triangle[2].position.y});
    return {left, bottom, right - left, top - bottom};
}

} // namespace

Canvas::Canvas(Batcher& batcher, const Transform& worldToScreen, const Transform& nodeToWorld, Colour tint)
    : batcher_(batcher), worldToScreen_(worldToScreen), nodeToWorld_(nodeToWorld), tint_(tint)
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
    const Colour shaded = shade(colour, blend);
    if (picture.isEmpty() || shaded == colours::clear)
        return;
    const Transform toScreen = worldToScreen_ * nodeToWorld_ * placement * pixelsToContent(picture);
    if (!batcher_.shows(toScreen(picture.region)))
        return;
    LiveTexture* texture = batcher_.textures().use(*picture.texture);
    if (!texture)
        return;

    const Coverage* coverage = batcher_.isMasking() ? nullptr : texture->coverageOf(picture.region);
    const bool shrunken = std::min(toScreen.xAxis.length(), toScreen.yAxis.length()) < shrunkenBelow;
    const Material material{texture, coverage && coverage->solid && shaded.a == 255 && !shrunken, shrunken};
    for (const Rect& part : coverage ? std::span{coverage->parts} : std::span{&picture.region, 1}) {
        std::array<Vertex, 6> vertices;
        std::ranges::transform(trianglesOf(part), vertices.begin(), [&](Vec2 pixel) {
            return Vertex{toScreen(pixel), toUv(*picture.texture, pixel), shaded};
        });
        batcher_.add(material, vertices);
    }
}

void Canvas::drawPicturePart(const Picture& picture, std::span<const Vec2> polygon)
{
    if (picture.isEmpty())
        return;
    const Transform toPixels = pixelsToContent(picture).inverse();
    std::vector<Vertex> corners;
    for (const Vec2 point : polygon)
        corners.push_back({point, toUv(*picture.texture, toPixels(point))});
    drawPolygon(picture.texture.get(), corners);
}

void Canvas::drawTriangles(const Texture* texture, std::span<const Vertex> vertices, Blend blend)
{
    const Transform toScreen = worldToScreen_ * nodeToWorld_;
    const Texture& sheet = texture ? *texture : batcher_.white();
    for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
        std::array<Vertex, 3> triangle;
        std::ranges::transform(vertices.first(3), triangle.begin(), [&](const Vertex& vertex) {
            return Vertex{toScreen(vertex.position), vertex.uv, shade(vertex.colour, blend)};
        });
        if (std::ranges::count(triangle, colours::clear, &Vertex::colour) == 3 || !batcher_.shows(boundsOf(triangle)))
            continue;
        if (LiveTexture* live = batcher_.textures().use(sheet))
            batcher_.add({.texture = live, .shrunken = isShrunken(sheet, triangle), .plain = !texture}, triangle);
    }
}

void Canvas::drawPolygon(const Texture* texture, std::span<const Vertex> corners)
{
    for (std::size_t i = 2; i < corners.size(); ++i)
        drawTriangles(texture, std::array{corners[0], corners[i - 1], corners[i]});
}

void Canvas::fillRect(const Rect& rect, Colour colour)
{
    std::array<Vertex, 6> vertices;
    std::ranges::transform(trianglesOf(rect), vertices.begin(), [&](Vec2 at) { return Vertex{at, {}, colour}; });
    drawTriangles(nullptr, vertices);
}

} // namespace engine
