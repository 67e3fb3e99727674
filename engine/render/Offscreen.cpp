/*
 * Renders the director's frame into a hidden window of SDL's offscreen driver, and can read it
 * back as an image. The window, context and renderer are built at the first draw, kept between
 * frames, and rebuilt when the view's screen size changes.
 */
#include "engine/render/Offscreen.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

/// A hold on SDL's video part, with the driver that needs no display.
struct Video {
    Video()
    {
        // Must precede the start of the video part, which picks the driver. The override priority
        // also beats an environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~Video()
    {
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Video(const Video&) = delete;

    bool started;
};

} // namespace

// The order of the members matters: they are destroyed from the last to the first, so the renderer
// goes before its context, the context before the window, and the video part last.
struct Offscreen::Surface {
    explicit Surface(Size pixels) : size(pixels)
    {
        // SDL applies these attributes when it creates the window and context, so they are set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr bits :
             {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE, SDL_GL_STENCIL_SIZE})
            SDL_GL_SetAttribute(bits, 8);
        if (video.started)
            window.reset(SDL_CreateWindow("", 0, 0, size.width, size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        if (window)
            context.reset(SDL_GL_CreateContext(window.get()));
        // Creating the context has also made it current, so the renderer can be built at once.
        if (context)
            renderer.emplace();
        else
            logLine("Cannot draw off screen: %s", SDL_GetError());
    }
    // GL deletes objects in the current context, so this one is selected before the members go.
    ~Surface() { makeCurrent(); }

    bool makeCurrent() { return context && SDL_GL_MakeCurrent(window.get(), context.get()) == 0; }

    Size size;
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    std::optional<Renderer> renderer;
};

Offscreen::Offscreen() = default;

Offscreen::~Offscreen() = default;

bool Offscreen::draw()
{
    const Size size = director().view().screenSize();
    if (!surface_ || surface_->size != size) {
        // Closes the old surface before the new one opens; assignment alone would have both alive
        // for a moment.
        surface_.reset();
        surface_ = std::make_unique<Surface>(size);
    }
    // A surface that failed to start is kept, so the attempt is not repeated until the size
    // changes.
    if (!surface_->makeCurrent())
        return false;
    surface_->renderer->draw();
    glFinish();
    return true;
}

Image Offscreen::capture()
{
    if (!draw())
        return {};
    Image image = Image::filled(surface_->size.width, surface_->size.height, colours::black);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL counts rows from the bottom.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + image.width, &image.at(0, image.height - 1 - y));
    return image;
}

RenderStats Offscreen::stats() const
{
    return surface_ && surface_->renderer ? surface_->renderer->stats() : RenderStats{};
}

} // namespace engine
