#pragma once

#include "scenes/common/PictureFolder.h"

// The wheel that is boarded by day and driven by night.
namespace fair::ferriswheel {

inline constexpr PictureFolder wheelPictures("SceneBianglala");
inline constexpr int gondolaCount = 6;

/// One gondola. It is no child of the wheel, so that it stays upright, and follows its anchor instead.
struct Gondola {
    Gondola() = default;
    /// Fixes the anchor to the wheel and the lamps to the gondola. The screen adds the gondola, its back and its doors.
    Gondola(Sprite& wheel, int index);

    /// Moves the gondola to the end of its spoke.
    void followAnchor() const;
    /// Places the back and the doors around the gondola's centre, which is given in their parent's space.
    void placePartsAround(Vec2 centre) const;

    Node* anchor = nullptr;
    Sprite* gondola = nullptr;
    Sprite* gondolaBack = nullptr;
    Sprite* lamp = nullptr;
    Sprite* blinkLamp = nullptr;
    /// The doors are anchored at their outer edges, where their hinges are.
    Sprite* doorRight = nullptr;
    Sprite* doorLeft = nullptr;
};

} // namespace fair::ferriswheel
