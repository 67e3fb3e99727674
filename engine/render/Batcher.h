#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"

namespace engine {

/// How a run of triangles is drawn.
struct Material {
    LiveTexture* texture = nullptr;
    /// It hides all that is behind it, and needs no blending.
    bool solid = false;
    /// It is drawn at less than half its size.
    bool shrunken = false;
    /// The texture is the white one, and need not be read.
    bool plain = false;
};

/// Triangles for one draw call; never empty.
struct Batch {
    Masking masking;
    Material material;
    Rect bounds;
    Triangles vertices;
};

/// Cuts away what is clear or hidden behind something opaque, and gathers the rest into as few batches as it can, from
/// back to front. The texture of a shape that is wholly hidden is not decoded.
std::vector<Batch> batchesOf(const DrawList& list, TextureStore& textures);

} // namespace engine
