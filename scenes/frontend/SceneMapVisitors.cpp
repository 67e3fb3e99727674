/*
 * Keeps the map's visitors moving along the promenade and lets a tap on one of them lead to an
 * attraction. A visitor's life is a loop without an update method: pelangganObah chooses between a
 * walk and a request, and the end of either calls it again from an action or an animation
 * listener. Whatever cuts that chain has to restart it, as greet does after its wave. Visitors are
 * known by their index in listPelanggan, and isPelangganMinta, shared by them all, allows one
 * request at a time.
 */
#include "scenes/frontend/SceneMap.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

// Units per second, looked up by character index: 400 units take 5 seconds at 80 and 8 at 50. A
// character added without a speed would get 0 here, and walk divides by it.
constexpr float walkingSpeeds[CustomVar::characterCount] = {80, 100, 80, 80, 80, 60, 50, 50, 50, 45, 80};
constexpr float visitorScale = 0.35f;
// greet compares a bubble's scale with this constant to tell whether it has finished growing, so
// beginRequest must grow it to exactly this value.
constexpr float shownBubbleScale = 0.5f;

/// The promenade: feet walk on its front line or on the line behind, between its two ends.
constexpr float frontLine = 264;
constexpr float lineGap = 50;
constexpr float leftEnd = 221;
constexpr float rightEnd = 3877;
constexpr int backZ = 2;

// Draws again until the target lies on the promenade, so x must be within 1000 of it or the loop
// would not end. Visitors start at most 50 outside: from 171, draws between 221 and 1171 are
// accepted.
float somewhereNear(float x)
{
    float target = 0;
    do
        target = x + randomInt(-1000, 1000);
    while (target < leftEnd || target > rightEnd);
    return target;
}

} // namespace

void SceneMap::buildVisitors()
{
    for (int n = 0; n < CustomVar::characterCount; ++n) {
        Skeleton* skeleton = mapContainer->add(
            createChild(n),
            {.at = Vec2{randomInt(171, 3927), frontLine}, .z = backZ, .scale = visitorScale, .opacity = 0});
        skeleton->play("Idle", Loop::Forever);
        // The entrances are staggered, visitor 0 after 0.15 seconds and visitor 4 after 0.35. The
        // delay also means that entry n is in listPelanggan before pelangganObah looks it up.
        skeleton->run(sequence(delay(0.15f + 0.05f * n), call([skeleton] {
                                   skeleton->shift({0, heightOf(*skeleton) / 2});
                               }),
                               fadeIn(0.15f), call([this, n] { pelangganObah(Obah::Decide, n); })));

        // The bubble is a child of the map, not of the skeleton, so it stays put until
        // arrangeVisitors moves it. Scale 0 hides it between requests.
        Sprite* bubble = mapContainer->add(TolmiRes::createSprite("BalonKata.png"),
                                           {.z = backZ, .scale = 0, .anchor = Vec2{0, 0.35f}});
        Sprite* wish = bubble->add(TolmiRes::createSprite(listIconBalon[wahana::Carousel]),
                                   {.at = bubble->size().centre() + Vec2{25, 0}, .scale = 0.5f});
        listPelanggan.push_back({.speed = walkingSpeeds[n], .balon = bubble, .iconBalon = wish, .skeleton = skeleton});
    }
}

void SceneMap::pelangganObah(Obah mode, int n)
{
    // Skeletons are placed inside the scrolling container: with the container at -1000, a visitor
    // at 1500 appears at 500.
    const float screenX = listPelanggan[n].skeleton->x() + mapContainer->x();
    const bool inView = screenX > 50 && screenX < GlobalVar::winSize.x - 50;
    // Decide gives a one in three chance of a request, if nobody else is asking and the visitor is
    // on screen. Walk skips the draw, so a visitor who has just asked or waved moves on first.
    if (mode == Obah::Decide && randomInt(1, 3) == 3 && !isPelangganMinta && inView)
        beginRequest(n);
    else
        walk(n);
}

void SceneMap::beginRequest(int n)
{
    PELANGGAN_DATA& visitor = listPelanggan[n];
    isPelangganMinta = visitor.requestOpen = true;
    visitor.state = PELANGGAN_DATA::Asking;
    visitor.wahanaIndex = randomInt(0, wahana::Count - 1);
    playEffect(callingVoice(n));
    playEffect("sfx/touch1");
    TolmiRes::initSprite(visitor.iconBalon, listIconBalon[visitor.wahanaIndex]);
    // The popOut of an earlier request may still be running and would work against the growth.
    visitor.balon->stopAllActions();
    visitor.balon->run(backOut(scaleTo(0.25f, shownBubbleScale)));

    // The animation queue is the request's clock: Auto and two rounds of Idle keep it open, and
    // the start of the third Idle closes it.
    visitor.skeleton->restart("Auto");
    visitor.skeleton->queue("Idle");
    visitor.skeleton->queue("Idle");
    visitor.skeleton->queue("Idle", Loop::Forever).onStart([this, n] {
        endRequest(listPelanggan[n]);
        pelangganObah(Obah::Walk, n);
    });
}

void SceneMap::endRequest(PELANGGAN_DATA& visitor)
{
    isPelangganMinta = visitor.requestOpen = false;
    visitor.balon->stopAllActions();
    visitor.balon->run(popOut());
}

void SceneMap::walk(int n)
{
    const PELANGGAN_DATA& visitor = listPelanggan[n];
    Skeleton* skeleton = visitor.skeleton;
    const float targetX = somewhereNear(skeleton->x());
    const float line = randomInt(0, 1) * lineGap;
    const float seconds = std::hypot(skeleton->x() - targetX, line) / visitor.speed;

    // Walking left uses the positive scale and walking right the mirrored one.
    skeleton->setScaleX(skeleton->x() > targetX ? visitorScale : -visitorScale);
    skeleton->restart("Jalan", Loop::Forever);
    // The position is the visitor's middle, hence the half height: 120 tall on the rear line gives
    // 60 + 264 + 50 = 374. touchSize comes from arrangeVisitors, which must have run before the
    // first walk.
    skeleton->run(sequence(moveTo(seconds, {targetX, visitor.touchSize.height / 2 + frontLine + line}),
                           call([skeleton] { skeleton->restart("Idle", Loop::Forever); }),
                           delay(randomBetween(0.15f, 3)), call([this, n] { pelangganObah(Obah::Decide, n); })));
}

bool SceneMap::tapVisitorAt(Vec2 place)
{
    // The place must be in the container's coordinates, like the skeletons' positions. Where
    // visitors overlap, the first in the list wins, and one already waving is passed over.
    const auto tapped = std::ranges::find_if(listPelanggan, [place](const PELANGGAN_DATA& visitor) {
        return visitor.state != PELANGGAN_DATA::Waving &&
               Rect::around(visitor.skeleton->position(), visitor.touchSize).contains(place);
    });
    if (tapped == listPelanggan.end())
        return false;
    greet(static_cast<int>(tapped - listPelanggan.begin()));
    return true;
}

void SceneMap::greet(int n)
{
    PELANGGAN_DATA& visitor = listPelanggan[n];
    interrupt();
    playEffect(pleasedVoice(n));
    // This also drops the call at the end of a walk that would have continued the loop.
    visitor.skeleton->stopAllActions();
    visitor.skeleton->restart("Dadah");
    TrackEntry& afterWave = visitor.skeleton->queue("Idle", Loop::Forever);
    // Following the wish leaves the request open, so isPelangganMinta keeps others from asking
    // while the map scrolls away.
    if (visitor.requestOpen && visitor.balon->scale().x == shownBubbleScale)
        return leadTo(visitor.wahanaIndex);

    // The wave has replaced the animation that would have ended a request whose bubble is still growing.
    if (visitor.requestOpen)
        endRequest(visitor);
    visitor.state = PELANGGAN_DATA::Waving;
    afterWave.onStart([this, n] {
        listPelanggan[n].state = PELANGGAN_DATA::Free;
        pelangganObah(Obah::Walk, n);
    });
}

void SceneMap::leadTo(int wahanaIndex)
{
    onfreeze();
    exitTarget = ToAttraction + wahanaIndex;
    // The container position that brings the icon to layout x 512, kept within the map's ends. If
    // inLayout leaves 512 as it is, an icon at 2000 gives -1488, and one at 300 gives 212, which
    // becomes 0.
    const float target = std::clamp(inLayout(512, 0).x - listIconWahana[wahanaIndex]->x(), farEnd, 0.f);
    const float seconds = std::abs(target - mapContainer->x()) / 1000;
    mapContainer->run(sequence(delay(1), sineInOut(scrollTo(seconds, target)), enterAttraction(wahanaIndex)));
}

void SceneMap::arrangeVisitors()
{
    for (PELANGGAN_DATA& visitor : listPelanggan) {
        Skeleton& skeleton = *visitor.skeleton;
        // Measured once, while the size is still empty, so that later poses don't change the tap
        // area or the walking height.
        if (visitor.touchSize == Size{})
            visitor.touchSize = skeleton.boundingBox().size();

        const float halfHeight = visitor.touchSize.height / 2;
        // 0 on the front line and 50 on the rear one. Depth 50 gives z 2, 10 gives 3 and 0 gives
        // 4, so nearer visitors cover those behind. At -25 or lower z is left alone, as for a tall
        // visitor not yet raised by half its height.
        const float depth = skeleton.y() - (halfHeight + frontLine);
        if (depth > -lineGap / 2)
            skeleton.setZ(depth > lineGap / 2 ? backZ : depth > 0 ? backZ + 1 : backZ + 2);
        visitor.balon->setZ(skeleton.z());
        visitor.balon->setPosition(skeleton.position() + Vec2{20, halfHeight});
    }
}

} // namespace fair
