#pragma once

#include "engine/scene/Layer.h"

#include <deque>
#include <variant>

namespace engine {

/// Collects what the host reports and hands it to the layers of the running scene, one finger at a time.
class Input {
public:
    // Locations are in design units.
    void pressTouch(Vec2 location);
    void moveTouch(Vec2 location);
    void releaseTouch(Vec2 location);
    /// Ends the touch as a release where the finger last was.
    void cancelTouch();
    void pressKey(Key key);
    void accelerate(Acceleration acceleration);

    /// Delivers what has arrived, with at most one move.
    void deliver(Scene& scene);
    /// Drops what has arrived.
    void discard() { events_.clear(); }
    /// Ends the present touch at once, as a release.
    void endTouch();

private:
    struct Finger {
        enum { Pressed, Moved, Released, Cancelled } change;
        Vec2 location;
    };

    void handle(Scene& scene, const Finger& finger);
    void handle(Scene& scene, Key key);
    void handle(Scene& scene, const Acceleration& acceleration);
    void beginTouch(Scene& scene, Vec2 location);

    std::deque<std::variant<Finger, Key, Acceleration>> events_;
    Ref<Layer> holder_;
    Touch touch_;
};

} // namespace engine
