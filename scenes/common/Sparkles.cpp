/*
 * Keeps a patch of screen glittering with thirty chains of short-lived sprites. Each sprite starts
 * the next of its chain at a new random spot, and one flag, read at every link, ends them all.
 */
#include "scenes/common/Sparkles.h"

#include "library/GlobalVar.h"
#include "library/Layout.h"
#include "library/TolmiRes.h"

namespace fair {

Rect Sparkles::everywhere()
{
    return {20, 20, GlobalVar::relativeSize.x + 984, 728};
}

Rect Sparkles::overPanel()
{
    return {inLayout(180, 20), {674, 560}};
}

void Sparkles::start(Node& parent, Rect area, int z)
{
    kilauActive = true;
    // The chains start 0.1 s apart, from 0 to 2.9 s, so that they don't twinkle in step.
    for (int i = 0; i < 30; ++i)
        parent.after(0.1f * i, [=, this, &parent] { createKilau(parent, area, z); });
}

void Sparkles::createKilau(Node& parent, Rect area, int z)
{
    if (!kilauActive)
        return;
    Sprite* sparkle = TolmiRes::createSprite(format("particles/PartikelKilau%d.png", randomInt(1, 3)), true);
    const Vec2 spot{randomInt(0, static_cast<int>(area.width)), randomInt(0, static_cast<int>(area.height))};
    parent.add(sparkle, {.at = area.origin() + spot, .z = z, .scale = 0, .opacity = 180});
    sparkle->setCameraMask(parent.cameraMask());
    sparkle->run(forever(rotateBy(0.1f, 5)));
    // A sparkle lives 1 s, half growing and half fading. Its successor is started from its own
    // timeline, so removing itself has to come last.
    sparkle->run(sequence(scaleTo(0.5f, 0.75f), spawn(fadeOut(0.5f), scaleTo(0.5f, 0)),
                          call([=, this, &parent] { createKilau(parent, area, z); }), removeSelf()));
}

} // namespace fair
