#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Batcher;

/// What the last frame took.
struct RenderStats {
    int drawCalls = 0;
    int liveTextures = 0;
    std::size_t textureBytes = 0;
};

/// Draws what the director shows. An OpenGL ES 2 context with a stencil buffer must be current for all its life.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Fills the view's viewport, with black bars around it. Changes no game state.
    void draw();
    RenderStats stats() const;

private:
    std::unique_ptr<Batcher> batcher_;
};

} // namespace engine
