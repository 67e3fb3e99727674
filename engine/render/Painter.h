#pragma once

#include "engine/render/Batcher.h"

namespace engine {

/// Hands batches to GL, one draw call each.
class Painter {
public:
    Painter();

    /// Clears the screen to black, and draws the batches into `viewport`.
    void paint(const Rect& viewport, std::span<const Batch> batches);

private:
    void apply(const Masking& masking) const;
    void draw(const Batch& batch) const;

    GlProgram paint_;
    GlProgram plain_;
    GlProgram mask_;
};

} // namespace engine
