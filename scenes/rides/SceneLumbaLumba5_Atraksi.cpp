/*
 * Lets the child pull fish out of a bucket and throw them to a leaping dolphin, until the bucket
 * is empty and the result is shown. A touch takes hold of a fish; touchMoved() throws it once it
 * is far and high enough, and otherwise touchEnded() sends it home. Throwing and returning both
 * clear canThrow, and readyForNextFish() sets it again and lifts the freeze. The movements are
 * timelines that run side by side on separate nodes, so their lengths depend on each other.
 */
#include "scenes/rides/SceneLumbaLumba5_Atraksi.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/common/PictureFolder.h"
#include "scenes/rides/Seaside.h"

#include <algorithm>

namespace fair {
namespace {

using namespace seaside;

constexpr PictureFolder pictures{"SceneLumbaLumba5_Atraksi"};
constexpr Vec2 restPlace{224, 275};
/// Where the dolphin's mouth is, half a second into a leap.
constexpr Vec2 catchPlace{614, 523};
constexpr float stripLength = 1365;
constexpr float waterSpeed = 78;
/// The bucket and its fish come down from this much higher.
constexpr float arrivalDrop = 100;

Action flow(int strips)
{
    // The time grows with the distance, 1365 / 78 = 17.5 seconds a strip, so the speed is the same
    // for any count.
    return moveBy(strips * stripLength / waterSpeed, {-strips * stripLength, 0});
}

Action swimIn()
{
    return sineOut(moveTo(2, inLayout(restPlace)));
}

Action spray()
{
    return sequence(spawn(sineOut(scaleTo(0.25f, 1.5f)), fadeOut(0.25f)), scaleTo(0.001f, 1));
}

} // namespace

Scene* SceneLumbaLumba5_Atraksi::scene()
{
    return Convention::sceneOf(make<SceneLumbaLumba5_Atraksi>());
}

SceneLumbaLumba5_Atraksi::SceneLumbaLumba5_Atraksi()
{
    Convention::announce("SceneLumbaLumba5_Atraksi", Banner::Shown);
    pictures.addTo(*this, "BGSceneLumba1", {512, 384});
    dolphinBubbles = add(makeBubbles({.rate = 0, .spread = {30, 50}, .life = {0.35, 0.35}}), 1);
    dolphin = add(TolmiRes::createSkeletonByDataName("IkanLumbaLumba"));
    dolphin->play("Idle", Loop::Forever);
    buildWater();
    pictures.addTo(*this, "BGSceneLumba2", {514, 209});
    addGulls(*this, "");
    buildBucket();
    Convention::addBackButton(*this, 20);
    playOpening();
}

void SceneLumbaLumba5_Atraksi::buildWater()
{
    constexpr int strips = 3;
    const float y = inLayout(0, 180).y;
    // The strips start at -682.5, 682.5 and 2047.5. Each flows left to -2047.5, jumps to 2047.5
    // and flows on to where it began: the first passes 1 strip and then 2, the last 3 and then 0.
    // Every round is thus 3 strips or 52.5 seconds long, and the gaps between the strips stay
    // closed.
    for (int i = 0; i < strips; ++i)
        add(pictures.sprite("AirKolamLoop"), {.at = Vec2{(i - 0.5f) * stripLength, y}})
            ->run(forever(flow(i + 1), place({(strips - 1.5f) * stripLength, y}), flow(strips - 1 - i)));
    takeOffSplash = add(makeSplash(), {.at = inLayout(306, 375), .opacity = 0});
    landingSplash = add(makeSplash(), {.at = inLayout(724, 375), .opacity = 0});
}

void SceneLumbaLumba5_Atraksi::buildBucket()
{
    bucketBack = add(pictures.sprite("Emberbelakang"), {.at = inLayout(908, 207), .opacity = 0});
    bucketFront = add(pictures.sprite("EmberDepan"), {.at = inLayout(908, 194), .z = 4, .opacity = 0});
    for (const std::string& name : CustomVar::listIkan) {
        Sprite* fish = pictures.sprite(name);
        fish->setPosition(inLayout({randomInt(865, 962), randomInt(156, 182)}));
        // The name has to end in a digit: a final 3 gives tag 3, which animLumbaMakan() takes as
        // the type.
        fish->setTag(name.back() - '0');
        bucketFish.emplace_back(fish);
    }
    // Adding them backwards puts the first fish on top, so touchBegan(), which searches from the
    // front, finds the one that is seen under the finger.
    for (auto fish = bucketFish.rbegin(); fish != bucketFish.rend(); ++fish)
        add(*fish, {.z = 3, .opacity = 0});
}

void SceneLumbaLumba5_Atraksi::playOpening()
{
    onfreeze();
    Convention::startTheme(3);
    playEffect("sfx/narasi_lumba_lumba3");
    playEffect("sfx/water_stream", true);
    backButton->run(popIn(0.25f));

    const Action comeDown = moveBy(0.25f, {0, -arrivalDrop});
    for (Sprite* half : {bucketBack, bucketFront})
        half->run(sequence(delay(0.5f), spawn(fadeIn(0.25f), sineOut(comeDown))));
    // The bucket's halves were built at their upper position, but the fish at their final places,
    // so these are raised first and land where they were built.
    for (int i = 0; const Ref<Sprite>& fish : bucketFish) {
        fish->shift({0, arrivalDrop});
        fish->setScale({0.9f, 1.1f});
        fish->run(sequence(delay(0.5f + 0.01f * i++), spawn(fadeIn(0.25f), comeDown), popIn()));
    }

    const Action entrance = sequence(delay(0.5f), swimIn());
    dolphin->setPosition({-0.25f * width(), restPlace.y});
    dolphin->run(entrance);
    trailBubbles(entrance);
    // The dolphin waits 0.5 seconds and swims for 2, so input opens as it arrives.
    after(2.5f, [this] { afterOpening(); });
}

bool SceneLumbaLumba5_Atraksi::touchBegan(const Touch& touch)
{
    if (frozen || !canThrow)
        return false;
    const auto touched = std::ranges::find_if(
        bucketFish, [&touch](const Ref<Sprite>& fish) { return fish->boundingBox().contains(touch.location); });
    if (touched != bucketFish.end()) {
        onfreeze();
        playEffect("sfx/ciut3");
        (*touched)->setZ(5);
        draggedFish.pull(touched->get(), moveTo(0.1f, touch.location));
    } else if (!bucketFish.empty() && bucketBack->boundingBox().contains(touch.location)) {
        // The top fish stays where it lies until the finger moves.
        draggedFish.pull(bucketFish.front().get(), delay(0));
    }
    dragStart = touch.location;
    return true;
}

void SceneLumbaLumba5_Atraksi::touchMoved(const Touch& touch)
{
    draggedFish.follow(touch.location);
    // The distance from the first touch keeps a mere tap from throwing a fish, however high it
    // lies.
    if (draggedFish.thing() && distance(touch.location, dragStart) > 50 && touch.location.y >= windowCentre().y - 50)
        throwFish(draggedFish.letGo());
}

void SceneLumbaLumba5_Atraksi::touchEnded(const Touch&)
{
    if (Node* fish = draggedFish.letGo())
        returnFish(fish, draggedFish.home());
}

void SceneLumbaLumba5_Atraksi::throwFish(Node* fish)
{
    canThrow = false;
    animLumbaMakan(fish->tag());
    // The fish leaves the list after its half-second jump, well before the dolphin's round of 1.45
    // + 0.5 + 2 = 3.95 seconds ends, so readyForNextFish() no longer counts it.
    const Action swallowed = call([this, fish] {
        starBurst(*this, fish->position(), 3);
        std::erase_if(bucketFish, [fish](const Ref<Sprite>& other) { return other.get() == fish; });
    });
    fish->run(sequence(spawn(jumpTo(0.5f, inLayout(catchPlace), 100), sineIn(scaleTo(0.5f, 0.4f))),
                       PlayEffect("sfx/cring3"), PlayEffect("sfx/touch3"), PlayEffect("sfx/cheers"), swallowed,
                       removeSelf()));
}

void SceneLumbaLumba5_Atraksi::returnFish(Node* fish, Vec2 fishHome)
{
    canThrow = false;
    playEffect("sfx/ciut2");
    // Lowering z to 3 at 50 above its home lets the fish drop in behind the bucket's front half,
    // which has z 4.
    fish->run(sequence(jumpTo(0.5f, fishHome + Vec2{0, 50}, 100), call([fish] { fish->setZ(3); }),
                       moveTo(0.25f, fishHome), call([this] { bubbleOverBucket(); }), scaleTo(0.1f, {1.1f, 0.9f}),
                       popIn(), call([this] { readyForNextFish(); })));
}

void SceneLumbaLumba5_Atraksi::bubbleOverBucket()
{
    playEffect("sfx/drop_wood");
    playEffect("sfx/susruk");
    add(makeBubbles({.duration = 0.25f,
                     .capacity = 500,
                     .spread = {50, 30},
                     .life = {0.25, 0.25},
                     .speed = {150, 100},
                     .gravity = {0, 200},
                     .removeWhenFinished = true}),
        {.at = Vec2{bucketFront->x(), bucketFront->boundingBox().top()}, .z = 3});
}

void SceneLumbaLumba5_Atraksi::readyForNextFish()
{
    canThrow = true;
    unfreeze();
    if (bucketFish.empty())
        onBucketEmpty();
}

void SceneLumbaLumba5_Atraksi::animLumbaMakan(int type)
{
    // Control comes back through the dolphin's timeline below, so a thrown fish needs a tag from 1
    // to fishTypes.
    if (type < 1 || type > fishTypes)
        return;
    const Action streamOn = call([this] { streamId = playEffect("sfx/water_stream_small", true); });
    const Action streamOff = call([this] { TolmiAudio::stop(streamId); });
    const Action leap = sineOut(jumpBy(1.45f, {550, 0}, 200));
    // The height is read now, before the leap, so the dolphin has to be at rest when this method
    // is called.
    const Action swimOff = sineIn(moveTo(0.5f, {1.25f * width(), dolphin->y()}));
    const Action comeRound = place({-0.25f * width(), dolphin->y()});

    dolphin->queue(format("Lompat%d", type), Loop::Once, 1);
    dolphin->run(sequence(streamOn, leap, streamOn, swimOff, streamOff, comeRound, streamOn, swimIn(), streamOff,
                          call([this] { readyForNextFish(); })));
    // This streamOff ends the first loop about 0.15 seconds in, as the dolphin takes off. It has
    // to come before the second streamOn, at 1.45 seconds, overwrites streamId.
    takeOffSplash->run(sequence(delay(0.15f), fadeIn(0.001f), streamOff, PlayEffect("sfx/water_splash"), spray(),
                                PlayEffect("sfx/hewan_lumba")));
    landingSplash->run(sequence(delay(0.75f), fadeIn(0.001f), PlayEffect("sfx/water_drop_hard"), spray()));
    // The same moves as the dolphin's, without the sound steps, which would otherwise run twice.
    trailBubbles(sequence(leap, swimOff, comeRound, swimIn()));
}

void SceneLumbaLumba5_Atraksi::trailBubbles(Action way)
{
    // The leap is relative, so the bubbles have to start from the dolphin's own position to stay
    // with it.
    dolphinBubbles->setPosition(dolphin->position());
    dolphinBubbles->setRate(100);
    dolphinBubbles->run(sequence(std::move(way), call([this] { dolphinBubbles->setRate(0); })));
}

} // namespace fair
