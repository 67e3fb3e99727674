#pragma once

#include "library/Engine.h"

namespace fair {

/// The thing that the finger holds, if any. Points are in the space of the thing's parent.
class Hold {
public:
    /// Takes the thing where it is: it keeps its distance from the finger.
    void grab(Node* thing, Vec2 finger);
    /// Takes the thing by its anchor. `glide` brings it under the finger, unless the finger moves on first.
    void pull(Node* thing, Action glide);

    void follow(Vec2 finger);
    /// Returns what was held, or null.
    Node* letGo();

    Node* thing() const { return thing_; }
    /// Where the thing was taken from.
    Vec2 home() const { return home_; }

private:
    Ref<Node> thing_;
    Vec2 home_;
    Vec2 dragOffset_;
    ActionId glide_{};
};

} // namespace fair
