#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

#include <memory>
#include <optional>

struct SDL_Window;

namespace fair {

/// The hold on the display. Throws `std::runtime_error` when there is none.
class Display {
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Opens links in the player's browser and shows messages in a box.
    engine::Desktop services() const;
};

/// The game's window, with its OpenGL ES 2 context current. Throws `std::runtime_error` when it cannot be had.
class Window {
public:
    /// Without a size it is as large as the design, or as the desktop allows.
    Window(std::optional<engine::Size> size, bool fullscreen, const engine::SurfaceAttributes& surface);

    engine::Size pixelSize() const;
    /// From the units of mouse events, which on a dense screen are larger than pixels.
    engine::Vec2 toPixel(int x, int y) const;
    /// Shows what was drawn.
    void present();

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
};

} // namespace fair
