#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the director's present frame without a display, at the view's screen size.
class Offscreen {
public:
    Offscreen();
    ~Offscreen();

    /// Draws the frame and waits until it is done. False, and logged, when there is no GL.
    bool draw();
    /// Draws the frame and reads it back; empty when there is no GL.
    Image capture();
    bool savePng(const std::string& path) { return capture().savePng(path); }

    RenderStats stats() const;

private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

} // namespace engine
