#include "engine/render/Batcher.h"

#include "engine/base/Polygon.h"
#include "engine/render/Cover.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// On the screen. Cutting a smaller picture up costs more than it saves.
constexpr float cutFromPixels = 96 * 96;
/// From this size on, a quicker way of drawing is worth a draw call of its own.
constexpr float largePixels = 300 * 300;

bool isLarge(const Rect& bounds)
{
    return bounds.width * bounds.height >= largePixels;
}

bool encloses(const Rect& outer, const Rect& inner)
{
    return outer.contains(inner.origin()) && outer.contains({inner.right(), inner.top()});
}

/// Turns a quad into the triangles that are worth drawing.
class QuadCutter {
public:
    QuadCutter(const Shape& shape, const AlphaMap& alphas)
        : shape_(shape), quad_(std::get<Quad>(shape.form)), alphas_(alphas), toPixels_(quad_.toScreen.inverse()),
          reach_(shape.shrunken ? 2 * std::max(toPixels_.xAxis.length(), toPixels_.yAxis.length()) : 0.5f)
    {
    }

    bool isOpaque() const
    {
        return quad_.colour.a == 255 && alphas_.over(grown(quad_.region, reach_)) == Alpha::Opaque;
    }

    bool fallsOnPixels() const
    {
        const auto isWhole = [](Vec2 v) { return distance(v, {std::round(v.x), std::round(v.y)}) < 0.01f; };
        const auto& [xAxis, yAxis, origin] = quad_.toScreen;
        return xAxis == Vec2{1, 0} && yAxis == Vec2{0, -1} && isWhole(origin);
    }

    void addWhole(Triangles& triangles) const { addFan(triangles, outline()); }

    /// A quad that is seen through a mask hides nothing for certain.
    void addVisiblePart(Triangles& triangles, Cover& cover, bool masked) const
    {
        const bool mayHide = !masked && quad_.colour.a == 255;
        const auto corners = outline();
        for (const Rect& box : cover.layOn(shape_.bounds, [&](const Rect& cell) { return survey(cell, mayHide); }))
            addFan(triangles, clipped({corners.begin(), corners.end()}, box));
    }

private:
    std::array<Vec2, 4> outline() const
    {
        const auto& [region, toScreen, colour] = quad_;
        return {toScreen(region.origin()), toScreen(Vec2{region.right(), region.y}),
                toScreen(Vec2{region.right(), region.top()}), toScreen(Vec2{region.x, region.top()})};
    }

    Alpha survey(const Rect& cell, bool mayHide) const
    {
        // The screen's pixels are sampled at their centres.
        const Rect sampled = toPixels_(grown(cell, -0.4f));
        if (!sampled.intersects(quad_.region))
            return Alpha::Clear;
        const Alpha alpha = alphas_.over(grown(sampled, reach_));
        return alpha == Alpha::Opaque && !(mayHide && encloses(quad_.region, sampled)) ? Alpha::Mixed : alpha;
    }

    void addFan(Triangles& triangles, std::span<const Vec2> polygon) const
    {
        for (std::size_t i = 2; i < polygon.size(); ++i)
            for (const Vec2 corner : {polygon[0], polygon[i - 1], polygon[i]})
                triangles.push_back({corner, shape_.texture->uvOf(toPixels_(corner)), quad_.colour});
    }

    const Shape& shape_;
    const Quad& quad_;
    const AlphaMap& alphas_;
    Transform toPixels_;
    /// How far beyond a point filtering reads the texture.
    float reach_;
};

class Batcher {
public:
    Batcher(Size screen, TextureStore& textures) : screen_({}, screen), cover_(screen), textures_(textures) {}

    /// Shapes come from the front to the back.
    void addBehind(const Shape& shape, const Masking& masking)
    {
        // A mask is drawn even where it is hidden, to replace the mask before it.
        if (!masking.threshold && cover_.hides(shape.bounds))
            return;
        if (masking.depth == 0 && isBlackVeil(shape)) {
            const auto passed = static_cast<std::uint8_t>(255 - std::get<Quad>(shape.form).colour.a);
            light_ = modulate(light_, {passed, passed, passed});
        } else if (LiveTexture* texture = textures_.use(*shape.texture)) {
            addPiece(shape, masking, *texture);
        }
    }

    std::vector<Batch> batches() const
    {
        std::vector<Batch> batches;
        for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
            Batch& batch = batchFor(*piece, batches);
            batch.material.filter = std::max(batch.material.filter, piece->material.filter);
            batch.bounds = joined(batch.bounds, piece->bounds);
            batch.vertices.insert(batch.vertices.end(), vertices_.begin() + piece->first,
                                  vertices_.begin() + piece->end);
        }
        return batches;
    }

private:
    /// What is to be drawn of one shape.
    struct Piece {
        Masking masking;
        Material material;
        Rect bounds;
        /// In `vertices_`.
        std::size_t first;
        std::size_t end;
    };

    /// See-through black over the whole screen is not drawn: what lies behind it is drawn darker.
    bool isBlackVeil(const Shape& shape) const
    {
        const auto* quad = std::get_if<Quad>(&shape.form);
        return quad && shape.texture == &Texture::white() && quad->colour.a < 255 &&
               quad->colour == Colour{0, 0, 0, quad->colour.a} && quad->toScreen.xAxis.y == 0 &&
               quad->toScreen.yAxis.x == 0 && encloses(shape.bounds, grown(screen_, -0.4f));
    }

    void addPiece(const Shape& shape, const Masking& masking, LiveTexture& texture)
    {
        Material material{.texture = &texture,
                          .filter = shape.shrunken ? Filter::Shrunken : Filter::Smooth,
                          .plain = shape.texture == &Texture::white()};
        const std::size_t first = vertices_.size();
        if (const auto* triangles = std::get_if<Triangles>(&shape.form)) {
            vertices_.insert(vertices_.end(), triangles->begin(), triangles->end());
        } else {
            const QuadCutter cutter{shape, texture.alphas()};
            if (shape.bounds.width * shape.bounds.height >= cutFromPixels && !masking.threshold)
                cutter.addVisiblePart(vertices_, cover_, masking.depth > 0);
            else
                cutter.addWhole(vertices_);
            material.solid = isLarge(shape.bounds) && cutter.isOpaque();
            if (material.solid && cutter.fallsOnPixels())
                material.filter = Filter::Exact;
        }

        if (light_ != colours::white)
            for (Vertex& vertex : std::span{vertices_}.subspan(first))
                vertex.colour = modulate(vertex.colour, light_);
        if (vertices_.size() > first)
            pieces_.push_back({masking, material, shape.bounds, first, vertices_.size()});
    }

    /// The latest batch of the piece's kind, if nothing that it overlaps is drawn in between; otherwise a new one.
    static Batch& batchFor(const Piece& piece, std::vector<Batch>& batches)
    {
        const Material& wanted = piece.material;
        for (auto batch = batches.rbegin(); batch != batches.rend() && batch->masking == piece.masking; ++batch) {
            const Material& material = batch->material;
            const bool slowsMuch = material.filter != wanted.filter &&
                                   isLarge(material.filter < wanted.filter ? batch->bounds : piece.bounds);
            if (material.texture == wanted.texture && material.solid == wanted.solid && !slowsMuch)
                return *batch;
            if (batch->bounds.intersects(piece.bounds))
                break;
        }
        return batches.emplace_back(Batch{piece.masking, wanted, piece.bounds, {}});
    }

    Rect screen_;
    Cover cover_;
    TextureStore& textures_;
    /// What the black veils so far let through.
    Colour light_ = colours::white;
    std::vector<Piece> pieces_;
    Triangles vertices_;
};

} // namespace

std::vector<Batch> batchesOf(const DrawList& list, TextureStore& textures)
{
    Batcher batcher{list.screen(), textures};
    for (auto section = list.sections().rbegin(); section != list.sections().rend(); ++section)
        for (auto shape = section->shapes.rbegin(); shape != section->shapes.rend(); ++shape)
            batcher.addBehind(*shape, section->masking);
    return batcher.batches();
}

} // namespace engine
