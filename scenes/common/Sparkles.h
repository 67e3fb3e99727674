#pragma once

#include "library/Engine.h"

namespace fair {

/// The glitter of a celebration: thirty sparkles, each of which starts its successor until they are stopped.
class Sparkles {
public:
    /// The whole height of the screen, from its left edge to the right edge of the layout area.
    static Rect everywhere();
    /// Over a panel in the middle of the screen.
    static Rect overPanel();

    /// The sparkles become children of `parent`, at places within `area`.
    void start(Node& parent, Rect area, int z = 12);
    /// Those on screen finish their twinkle.
    void stop() { kilauActive = false; }

private:
    void createKilau(Node& parent, Rect area, int z);

    bool kilauActive = false;
};

} // namespace fair
