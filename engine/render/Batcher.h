#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"

namespace engine {

/// How a run of triangles is drawn.
struct Material {
    LiveTexture* texture = nullptr;
    /// It hides all that is behind it, and needs no blending.
    bool solid = false;
    Filter filter = Filter::Smooth;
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
/// back to front. A shape that is wholly hidden does not wait for its texture.
std::vector<Batch> batchesOf(const DrawList& list, TextureStore& textures);

} // namespace engine
