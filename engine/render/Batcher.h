#pragma once

#include "engine/render/Canvas.h"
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

/// Gathers triangles, in screen pixels and premultiplied, and hands them to GL in as few calls as it can.
class Batcher {
public:
    Batcher();

    /// Clears the screen to black and draws into `viewport` from now on.
    void beginFrame(const Rect& viewport, std::uint64_t step);
    void add(const Material& material, std::span<const Vertex> triangles);
    void flush();

    /// Whether any of the box falls on the viewport.
    bool shows(const Rect& box) const;

    /// What is added up to `endMask` is not shown; where its alpha exceeds the threshold it opens a window, and what
    /// is added after that, up to `dropMask`, shows only through the window. Masks nest.
    void beginMask(float alphaThreshold);
    void endMask();
    void dropMask();
    bool isMasking() const { return masking_; }

    TextureStore& textures() { return textures_; }
    const Texture& white() const { return *white_; }
    int drawCalls() const { return drawCalls_; }

private:
    void applyMasks() const;

    GlProgram paint_;
    GlProgram plain_;
    GlProgram mask_;
    TextureStore textures_;
    std::shared_ptr<const Texture> white_;
    std::vector<Vertex> vertices_;
    Material material_;
    Size screen_;
    int maskCount_ = 0;
    int drawCalls_ = 0;
    bool masking_ = false;
};

} // namespace engine
