#pragma once

#include "scenes/common/Motions.h"

// How the buttons of the menu and of the parents' pages arrive.
namespace fair {

/// Unseen and too large, ready for `zoomIn`.
inline Placement zoomedAt(Vec2 position)
{
    return {.at = position, .scale = 1.3f, .opacity = 0};
}

/// Fades the nodes out, also those that are still arriving, and returns how long that takes.
inline float fadeAway(const std::vector<Node*>& nodes)
{
    constexpr float seconds = 0.25f;
    for (Node* node : nodes) {
        node->stopAllActions();
        node->run(fadeOut(seconds));
    }
    return seconds;
}

} // namespace fair
