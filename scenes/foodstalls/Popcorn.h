#pragma once

#include "library/GlobalVar.h"
#include "library/Layout.h"
#include "scenes/common/PictureFolder.h"

// What the popcorn machine and the popcorn stall share.
namespace fair::popcorn {

inline constexpr PictureFolder pictures{"ScenePopCorn"};

/// Adds something that fades in during the opening, with all that is on it.
inline Sprite* addUnseen(Node& parent, const char* picture, Vec2 at, int z)
{
    Sprite* thing = pictures.addTo(parent, picture, at, z);
    thing->setCascadesOpacity(true);
    thing->setOpacity(0);
    return thing;
}

/// Puts a picture on another; `at` is its place in the layout area while the other stands where it does now.
inline Sprite* attach(Node& carrier, const char* picture, Vec2 at, int z = 0)
{
    Sprite* part = pictures.sprite(picture);
    part->setPosition(inLayout(at));
    part->setZ(z);
    GlobalVar::addChildFromParent(part, &carrier, false);
    return part;
}

/// The shadow under something that stands on the counter, `y` above its foot.
inline Sprite* addShadow(Node& thing, float y)
{
    return thing.add(pictures.sprite("Bayangan"), {.at = Vec2{thing.width() / 2, y}, .z = -1});
}

inline Action slideIn(float after, float seconds, float distance)
{
    return sequence(delay(after), spawn(sineOut(moveBy(seconds, {distance, 0})), fadeIn(seconds)));
}

} // namespace fair::popcorn
