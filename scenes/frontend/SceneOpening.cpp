/*
 * Plays a fixed intro on a clock. The constructor places both cars beyond the edges and the title
 * and flash at scale 0; after a short wait each car runs its own race() while the scene counts
 * down to crash() and then to the closing. Nothing signals the moment of impact between them, so
 * the durations in race() and the delays in afterOpening() have to agree.
 */
#include "scenes/frontend/SceneOpening.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"

namespace fair {
namespace {

/// A car crosses the screen, comes back, and then makes for the middle.
struct Racer {
    const char* figure;
    float scale;
    /// Where it starts: 1 on the right, -1 on the left.
    float side;
    float firstY, returnY, crashY;
    int firstZ, returnZ;
};

constexpr Racer racers[] = {
    {"HemboBomCar", 0.575f, 1, 484, 334, 380, 1, 2},
    {"BenuBomCar", 0.55f, -1, 284, 434, 394, 2, 1},
};

/// From the middle of the screen to each car, as their bumpers meet.
constexpr float crashGap = 143;

Vec2 beyondEdge(float side, float y, float margin = 150)
{
    // With the centre at 512, side 1 gives 1024 + margin and side -1 gives -margin, so one formula
    // serves both edges.
    return {windowCentre().x + side * (windowCentre().x + margin), y};
}

Action turnRound(Node* car, Vec2 at, int z)
{
    // Happens while the car is out of sight, so the flip and the jump to a new height don't show.
    // Two turns bring the horizontal scale back to its first sign.
    return call([=] {
        car->setScaleX(-car->scale().x);
        car->setPosition(at);
        car->setZ(z);
    });
}

Action race(Node* car, const Racer& racer)
{
    // The figures for one car serve the other mirrored, as horizontal targets are multiplied by
    // `side`. The impact falls at 2 + 2 + 0.15 + 0.75 = 4.9 seconds; a change to any of these must
    // be carried over to afterOpening().
    const float side = racer.side;
    return sequence(
        // There and back.
        PlayEffect("sfx/mobil_mainan"), moveTo(2, beyondEdge(-side, racer.firstY)),
        turnRound(car, beyondEdge(-side, racer.returnY), racer.returnZ), PlayEffect("sfx/mobil_mainan"),
        moveTo(2, beyondEdge(side, racer.returnY)), turnRound(car, beyondEdge(side, racer.crashY), 1), delay(0.15f),
        // The crash.
        PlayEffect("sfx/brake"), moveTo(0.75f, {windowCentre().x + side * crashGap, racer.crashY}),
        scaleTo(0.15f, {0.9f, 1.1f}), backOut(scaleTo(0.25f, 1)), sineOut(moveBy(0.35f, {side * 150, 0})), delay(0.25f),
        // Out of the title's way.
        backOut(spawn(moveBy(1, {side * 300, -400}), scaleTo(1, 1.55f))), delay(1.1f),
        spawn(fadeOut(0.25f), moveBy(0.25f, {side * 100, -130})));
}

Action titleDance()
{
    const Action settle = sequence(PlayEffect("sfx/toing1"), elasticOut(scaleTo(0.75f, 1.25f)));
    // The jump ends 200 higher and the later move takes those 200 off again, so the title finishes
    // where it was placed. Up to its end the dance lasts 5.8 seconds.
    return sequence(
        // Thrown up by the crash, it comes down in the middle.
        spawn(rotateBy(1, 720), bounceOut(scaleTo(1, 0.5f)), jumpBy(1, {0, 200}, 250)), PlayEffect("sfx/quenlo"),
        PlayEffect("sfx/ciut1"), backOut(spawn(scaleTo(1, 1), moveBy(1, {0, -200}))), delay(0.5f),
        // A shiver, and two bounces.
        PlayEffect("sfx/run"), repeat(5, sequence(rotateTo(0.05f, -5), rotateTo(0.05f, 5))), rotateTo(0.1f, 0), settle,
        delay(1), scaleTo(0.2f, 1.4f), settle);
}

} // namespace

Scene* SceneOpening::scene()
{
    return Convention::sceneOf(make<SceneOpening>());
}

SceneOpening::SceneOpening()
{
    Convention::announce("SceneOpening", Banner::Hidden);
    add(make<ColourLayer>(colours::white));
    // cars[i] belongs to racers[i] here and in afterOpening(), so the two arrays must keep the
    // same length and order.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Racer& racer = racers[i];
        cars[i] = add(TolmiRes::createSkeletonByDataName(racer.figure, racer.scale),
                      {.at = beyondEdge(racer.side, racer.firstY, 200), .z = racer.firstZ});
        cars[i]->play("SplashBiasa", Loop::Forever);
    }

    crashFlash = add(TolmiRes::createSprite("EfekTabrakan.png"), {.at = inLayout(512, 344), .z = 4});
    GlobalVar::setAnchor(crashFlash, {0.5f, 0.25f});
    crashFlash->setScale(0);
    title = add(TolmiRes::createSprite(localised("TitleGame.png")), {.at = inLayout(512, 404), .z = 3, .scale = 0});
    playOpening();
}

void SceneOpening::playOpening()
{
    after(0.15f, [this] { afterOpening(); });
}

void SceneOpening::afterOpening()
{
    for (std::size_t i = 0; i < cars.size(); ++i)
        cars[i]->run(race(cars[i], racers[i]));
    // The 4.9 is the time of the impact in race(). The 7 seconds after it cover the 5.8 of
    // titleDance() and leave the finished title standing for 1.2.
    run(sequence(delay(4.9f), call([this] { crash(); }), delay(7), call([this] { playClosing(); })));
}

void SceneOpening::crash()
{
    playEffect("sfx/crash");
    playEffect("sfx/rolling");
    for (Skeleton* car : cars) {
        car->setTimeScale(2);
        car->play("SplashTabrakan");
    }
    crashFlash->run(sequence(scaleTo(0.1f, 1), backIn(scaleTo(0.25f, 0))));
    title->run(titleDance());
}

void SceneOpening::afterClosing()
{
    for (const char* sound : sounds)
        TolmiAudio::unloadEffect(sound);
    Convention::replaceWith(*this, routes::menu, Transition::fade());
}

} // namespace fair
