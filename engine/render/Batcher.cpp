#include "engine/render/Batcher.h"

#include "engine/base/Polygon.h"
#include "engine/render/Cover.h"

#include <algorithm>

namespace engine {
namespace {

/// On the screen. Cutting a smaller picture up costs more than it saves, and so does a draw call of its own.
constexpr float cutFromPixels = 96 * 96;
constexpr float solidFromPixels = 400 * 400;

/// Turns a quad into the triangles that are worth drawing.
class QuadCutter {
public:
    QuadCutter(const Shape& shape, const AlphaMap& alphas)
        : shape_(shape), quad_(std::get<Quad>(shape.form)), alphas_(alphas), toPixels_(quad_.toScreen.inverse()),
          reach_(shape.shrunken ? 2 * std::max(toPixels_.xAxis.length(), toPixels_.yAxis.length()) : 0.5f),
          outline_(cornersOf(quad_.region))
    {
        for (Vec2& corner : outline_)
            corner = quad_.toScreen(corner);
    }

    bool isOpaque() const
    {
        return quad_.colour.a == 255 && alphas_.over(grown(quad_.region, reach_)) == Alpha::Opaque;
    }

    Triangles whole() const
    {
        Triangles triangles;
        addFan(triangles, outline_);
        return triangles;
    }

    /// A quad that is seen through a mask hides nothing for certain.
    Triangles visiblePart(Cover& cover, bool masked) const
    {
        const bool mayHide = !masked && quad_.colour.a == 255;
        Triangles triangles;
        for (const Rect& box : cover.layOn(shape_.bounds, [&](const Rect& cell) { return survey(cell, mayHide); }))
            addFan(triangles, clipped(outline_, box));
        return triangles;
    }

private:
    Alpha survey(const Rect& cell, bool mayHide) const
    {
        // The screen's pixels are sampled at their centres.
        const Rect sampled = toPixels_(grown(cell, -0.4f));
        if (!sampled.intersects(quad_.region))
            return Alpha::Clear;
        const Alpha alpha = alphas_.over(grown(sampled, reach_));
        const bool fillsCell =
            quad_.region.contains(sampled.origin()) && quad_.region.contains({sampled.right(), sampled.top()});
        return alpha == Alpha::Opaque && !(mayHide && fillsCell) ? Alpha::Mixed : alpha;
    }

    void addFan(Triangles& triangles, const Polygon& polygon) const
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
    Polygon outline_;
};

/// What is to be drawn of a shape, given all that lies in front of it. It may have no vertices.
Batch cut(const Shape& shape, const Masking& masking, LiveTexture& texture, Cover& cover)
{
    Batch batch{masking,
                {.texture = &texture, .shrunken = shape.shrunken, .plain = shape.texture == &Texture::white()},
                shape.bounds,
                {}};
    if (const auto* triangles = std::get_if<Triangles>(&shape.form)) {
        batch.vertices = *triangles;
        return batch;
    }
    const QuadCutter cutter{shape, texture.alphas()};
    const float pixels = shape.bounds.width * shape.bounds.height;
    const bool worthCutting = pixels >= cutFromPixels && !masking.threshold;
    batch.vertices = worthCutting ? cutter.visiblePart(cover, masking.depth > 0) : cutter.whole();
    batch.material.solid = pixels >= solidFromPixels && cutter.isOpaque();
    return batch;
}

/// Adds a piece to the latest batch of its kind, if nothing that it overlaps is drawn in between.
void merge(std::vector<Batch>& batches, Batch piece)
{
    for (auto batch = batches.rbegin(); batch != batches.rend() && batch->masking == piece.masking; ++batch) {
        if (batch->material.texture == piece.material.texture && batch->material.solid == piece.material.solid) {
            // Filtering for shrunken pictures is slower but suits the others too, so it need not split the batch.
            batch->material.shrunken |= piece.material.shrunken;
            batch->bounds = joined(batch->bounds, piece.bounds);
            batch->vertices.insert(batch->vertices.end(), piece.vertices.begin(), piece.vertices.end());
            return;
        }
        if (batch->bounds.intersects(piece.bounds))
            break;
    }
    batches.push_back(std::move(piece));
}

} // namespace

std::vector<Batch> batchesOf(const DrawList& list, TextureStore& textures)
{
    Cover cover{list.screen()};
    std::vector<Batch> pieces;
    for (auto section = list.sections().rbegin(); section != list.sections().rend(); ++section) {
        for (auto shape = section->shapes.rbegin(); shape != section->shapes.rend(); ++shape) {
            // A mask is drawn even where it is hidden, to replace the mask before it.
            if (!section->masking.threshold && cover.hides(shape->bounds))
                continue;
            if (LiveTexture* texture = textures.use(*shape->texture))
                pieces.push_back(cut(*shape, section->masking, *texture, cover));
        }
    }

    std::vector<Batch> batches;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        if (!piece->vertices.empty())
            merge(batches, std::move(*piece));
    return batches;
}

} // namespace engine
