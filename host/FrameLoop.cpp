/*
 * Runs the game on the calling thread: waiting SDL events are handled first, and once none is left
 * a frame steps the game, draws it and sleeps until the next step is due. The left mouse button
 * becomes a touch in design coordinates, and Esc the back key. In the background the loop blocks
 * until an event arrives and plays no frames.
 */
#include "host/FrameLoop.h"

#include "library/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace fair {
namespace {

// Whole nanoseconds, because a clock with integer ticks takes no duration in `double` without a
// cast.
constexpr auto stepLength = std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(stepSeconds));
/// A machine that falls further behind than this plays slower instead.
constexpr int maxStepsPerFrame = 6;

} // namespace

void FrameLoop::run()
{
    while (!closed_ && !runtime_.hasEnded()) {
        SDL_Event event;
        if (inBackground_ ? SDL_WaitEvent(&event) : SDL_PollEvent(&event))
            handle(event);
        else
            playFrame();
    }
}

void FrameLoop::playFrame()
{
    const auto now = Clock::now();
    // When 20 steps are overdue, this moves `nextStep_` to five step lengths before `now`. The
    // loop below counts both ends and so runs six steps; the rest are dropped.
    nextStep_ = std::max(nextStep_, now - (maxStepsPerFrame - 1) * stepLength);
    for (; nextStep_ <= now; nextStep_ += stepLength)
        runtime_.step();
    renderer_.draw();
    window_.present();
    // The loop left `nextStep_` after `now`. Sleeping until a point in time, not for a span, keeps
    // the drawing time from being added to each step.
    std::this_thread::sleep_until(nextStep_);
}

void FrameLoop::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT: handleWindowChange(event.window.event); break;
    // SDL reports the first finger as the mouse.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            handleMouse(event);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.state & SDL_BUTTON_LMASK)
            handleMouse(event);
        break;
    case SDL_KEYDOWN:
        // A key held down sends repeats, and only the first press may count as Back.
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
            director().input().pressKey(Key::Back);
        break;
    }
}

void FrameLoop::handleWindowChange(int change)
{
    switch (change) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: director().view().setScreenSize(window_.pixelSize()); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: director().input().cancelTouch(); break;
    case SDL_WINDOWEVENT_MINIMIZED: setInBackground(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: setInBackground(false); break;
    }
}

void FrameLoop::handleMouse(const SDL_Event& event)
{
    const View& view = director().view();
    const bool moved = event.type == SDL_MOUSEMOTION;
    const Vec2 pointer = view.toDesign(moved ? window_.toPixel(event.motion.x, event.motion.y)
                                             : window_.toPixel(event.button.x, event.button.y));
    // Unlike a finger, a mouse can be dragged past the edge of the picture.
    const Vec2 finger{std::clamp(pointer.x, 0.f, view.visibleSize().width),
                      std::clamp(pointer.y, 0.f, view.visibleSize().height)};
    // A press counts only where clamping changed nothing. Moves and releases go through clamped,
    // so a drag that leaves the picture still gets its end.
    if (moved)
        director().input().moveTouch(finger);
    else if (event.type == SDL_MOUSEBUTTONUP)
        director().input().releaseTouch(finger);
    else if (finger == pointer)
        director().input().pressTouch(finger);
}

void FrameLoop::setInBackground(bool inBackground)
{
    // Several window events can report the same change, so the runtime is told only when the state
    // really differs.
    if (std::exchange(inBackground_, inBackground) == inBackground)
        return;
    if (inBackground)
        runtime_.enterBackground();
    else
        runtime_.enterForeground();
    // Starts the schedule anew, or the first frame back would try to catch up on the time spent
    // away.
    nextStep_ = Clock::now();
}

} // namespace fair
