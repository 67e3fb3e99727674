#pragma once

#include "engine/render/Renderer.h"
#include "host/Runtime.h"
#include "host/Window.h"

#include <chrono>

union SDL_Event;

namespace fair {

/// Plays a launched game in a window: hands it the window's events, steps it in real time and draws it.
class FrameLoop {
public:
    FrameLoop(Runtime& runtime, Window& window) : runtime_(runtime), window_(window) {}

    /// Returns when the game quits or the window is closed.
    void run();

private:
    using Clock = std::chrono::steady_clock;

    void playFrame();
    void handle(const SDL_Event& event);
    void handleWindowChange(int change);
    void handleMouse(const SDL_Event& event);
    void setInBackground(bool inBackground);

    Runtime& runtime_;
    Window& window_;
    engine::Renderer renderer_;
    Clock::time_point nextStep_ = Clock::now();
    bool inBackground_ = false;
    bool closed_ = false;
};

} // namespace fair
