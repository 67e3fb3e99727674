/*
 * Sorts pictures and triangles into shapes, grouped in sections that each carry a mask depth. What
 * misses the screen is dropped, and what is invisible for now but stands on screen only has its
 * texture noted in `waiting_`. Shapes go to the last section, so the order of calls is the order
 * of the list, and `beginMask`, `endMask` and `dropMask` each start a new section.
 */
#include "engine/render/DrawList.h"

#include "engine/base/Polygon.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

/// Below this many screen pixels for each texture pixel, plain filtering skips pixels and sparkles.
constexpr float shrunkenBelow = 0.48f;

bool isShrunken(const Texture& texture, std::span<const Vertex, 3> triangle)
{
    // One edge stands for the whole triangle. An edge of 0.5 in u on a texture 200 wide spans 100
    // texture pixels, so it counts as shrunken under 48 screen pixels.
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

bool DrawList::shows(const Rect& box) const
{
    return box.width > 0 && box.height > 0 && box.intersects({{}, screen_});
}

void DrawList::wait(const Texture& texture)
{
    // Only the last entry is compared, so a texture may recur after another one.
    if (waiting_.empty() || waiting_.back() != &texture)
        waiting_.push_back(&texture);
}

void DrawList::addPicture(const Texture& texture, const Rect& region, const Transform& toScreen, Colour colour)
{
    const Rect bounds = toScreen(region);
    // A zero determinant means that the axes are parallel or null: the picture has no area, so its
    // centre is tested instead of its bounds.
    const bool flat = toScreen.xAxis.x * toScreen.yAxis.y == toScreen.yAxis.x * toScreen.xAxis.y;
    if (flat || colour == colours::clear) {
        // Unfolded or faded in where it stands, it would show.
        if (flat ? Rect{{}, screen_}.contains(toScreen(region.centre())) : shows(bounds))
            wait(texture);
        return;
    }
    if (!shows(bounds))
        return;
    // The shorter axis decides: a picture at 1 by 0.4 is shrunken.
    const bool shrunken = std::min(toScreen.xAxis.length(), toScreen.yAxis.length()) < shrunkenBelow;
    sections_.back().shapes.push_back({&texture, Quad{region, toScreen, colour}, bounds, shrunken});
}

void DrawList::addTriangle(const Texture& texture, std::span<const Vertex, 3> triangle)
{
    const Rect bounds = boundsOf(triangle);
    if (!shows(bounds))
        return;
    if (std::ranges::count(triangle, colours::clear, &Vertex::colour) == 3) {
        wait(texture);
        return;
    }
    std::vector<Shape>& shapes = sections_.back().shapes;
    // Only the last shape may be extended, since joining an earlier one would change the order of
    // drawing.
    if (shapes.empty() || shapes.back().texture != &texture || !std::holds_alternative<Triangles>(shapes.back().form))
        shapes.push_back({&texture, Triangles{}, bounds, false});

    Shape& mesh = shapes.back();
    std::ranges::copy(triangle, std::back_inserter(std::get<Triangles>(mesh.form)));
    mesh.bounds = joined(mesh.bounds, bounds);
    // One shrunken triangle marks the whole mesh.
    mesh.shrunken = mesh.shrunken || isShrunken(texture, triangle);
}

void DrawList::beginMask(float alphaThreshold)
{
    // The size before the push is the new section's own index.
    sections_.push_back({{depth() + 1, alphaThreshold, static_cast<int>(sections_.size())}});
}

bool DrawList::endMask()
{
    // Must be read before the push, which makes another section the last.
    const bool opens = !sections_.back().shapes.empty();
    sections_.push_back({{depth()}});
    return opens;
}

void DrawList::dropMask()
{
    sections_.push_back({{depth() - 1}});
}

std::vector<const Texture*> DrawList::textures() const
{
    std::vector<const Texture*> textures;
    for (const Section& section : sections_)
        for (const Shape& shape : section.shapes)
            textures.push_back(shape.texture);
    return textures;
}

} // namespace engine
