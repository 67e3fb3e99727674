#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The finger, in design units from the lower-left corner of the screen.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

enum class Key { Back = 6 };

/// What the accelerometer reads, in g.
struct Acceleration {
    float x = 0;
    float y = 0;
    float z = 0;
};

/// A window-sized node that can take input. It is placed by its lower-left corner, and scales and turns about its
/// centre. A layer listens to a kind of input by overriding its handler.
class Layer : public Node {
public:
    Layer();

    /// Asked from the topmost layer down. Returning true takes the touch, with its moves and its end.
    virtual bool touchBegan(const Touch&) { return false; }
    virtual void touchMoved(const Touch&) {}
    /// A cancelled touch ends here too.
    virtual void touchEnded(const Touch&) {}

    virtual void keyPressed(Key) {}
    virtual void accelerated(const Acceleration&) {}
};

/// The root of what the director shows.
class Scene : public Layer {};

} // namespace engine
