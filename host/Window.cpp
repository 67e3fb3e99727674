/*
 * Puts SDL behind two classes: `Display` starts and ends the video system, and `Window` owns a
 * window with its OpenGL ES 2 context. A `Display` has to exist before a `Window` is made and has
 * to outlive it, since `SDL_Quit` shuts down what the window stands on. Failures are thrown with
 * SDL's own error text attached.
 */
#include "host/Window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace fair {
namespace {

using engine::Size;

constexpr char title[] = "Quenlo's Fun Fair";

// Call this straight after the SDL call that failed, as a later one may replace the error text.
std::runtime_error failure(const std::string& what)
{
    return std::runtime_error(what + " (" + SDL_GetError() + ")");
}

Size defaultSize(bool fullscreen)
{
    constexpr Size design{1366, 768};
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(0, &desktop) != 0)
        return design;
    const Size screen{static_cast<float>(desktop.w), static_cast<float>(desktop.h)};
    if (fullscreen)
        return screen;
    // Leaves room for the title bar and the desktop's panels.
    const float zoom = std::min({1.f, 0.9f * screen.width / design.width, 0.9f * screen.height / design.height});
    // Rounding the width up and the height down keeps the shape at least as wide as the design. On
    // a 1366x768 screen the zoom is 0.9, and 1229.4 by 691.2 becomes 1230x691.
    return {std::ceil(design.width * zoom), std::floor(design.height * zoom)};
}

void requestSurface(const engine::SurfaceAttributes& surface)
{
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, surface.red},
        {SDL_GL_GREEN_SIZE, surface.green},
        {SDL_GL_BLUE_SIZE, surface.blue},
        {SDL_GL_ALPHA_SIZE, surface.alpha},
        {SDL_GL_DEPTH_SIZE, surface.depth},
        {SDL_GL_STENCIL_SIZE, surface.stencil},
    };
    for (const auto& [attribute, value] : attributes)
        SDL_GL_SetAttribute(attribute, value);
}

} // namespace

Display::Display()
{
    // Left to itself SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER can still ask for that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm");
    // Lets the click that brings the window to the front also reach the game as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Asks an X11 window manager to keep compositing while the game is shown.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw failure("there is no display to open a window on");
}

Display::~Display()
{
    SDL_Quit();
}

engine::Desktop Display::services() const
{
    // `SDL_OpenURL` returns 0 on success, which becomes `true` here.
    return {.openLink = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
            .showMessage =
                [](const std::string& heading, const std::string& text) {
                    // The message goes to the log when no box can be shown.
                    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, heading.c_str(), text.c_str(),
                                                 SDL_GL_GetCurrentWindow()) != 0)
                        SDL_Log("%s: %s", heading.c_str(), text.c_str());
                }};
}

Window::Window(std::optional<Size> size, bool fullscreen, const engine::SurfaceAttributes& surface)
    : window_(nullptr, SDL_DestroyWindow), context_(nullptr, SDL_GL_DeleteContext)
{
    requestSurface(surface);
    // Full screen wins over a given size: `--size 1024x768 --fullscreen` takes the display's size.
    const auto [width, height] = size && !fullscreen ? *size : defaultSize(fullscreen);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (window_)
        context_.reset(SDL_GL_CreateContext(window_.get()));
    // Without a window no context is tried, so this one test covers both failures.
    if (!context_)
        throw failure("the display offers no OpenGL ES 2");
    // Asks for swaps in step with the display's refresh. The result is not checked, as the frame
    // loop's own sleep sets the pace of the game either way.
    SDL_GL_SetSwapInterval(1);
    // Nothing is typed, and an input method would swallow keys.
    SDL_StopTextInput();
}

Size Window::pixelSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Vec2 Window::toPixel(int x, int y) const
{
    int width = 0;
    SDL_GetWindowSize(window_.get(), &width, nullptr);
    // With 1366 units across 2732 pixels the density is 2. Unit 10 covers pixels 20 and 21, and
    // the added half gives 21, the middle of that stretch.
    const float density = pixelSize().width / width;
    return {(x + 0.5f) * density, (y + 0.5f) * density};
}

void Window::present()
{
    SDL_GL_SwapWindow(window_.get());
}

} // namespace fair
