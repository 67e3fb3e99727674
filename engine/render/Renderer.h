#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Painter;
class TextureStore;

/// What the last frame took.
struct RenderStats {
    int drawCalls = 0;
    int liveTextures = 0;
    std::size_t textureBytes = 0;
};

/// Draws what the director shows: the nodes fill a `DrawList`, the batcher keeps what can be seen of it, and the
/// `Painter` hands that to GL. An OpenGL ES 2 context with a stencil buffer must be current for all its life.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Fills the view's viewport, with black bars around it. Changes no game state.
    void draw();
    RenderStats stats() const;

private:
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<TextureStore> textures_;
    int drawCalls_ = 0;
};

} // namespace engine
