/*
 * Puts the fixed scenery on the scrolling container and runs its small endless motions, then
 * stages two effects on demand: balloons leaving a tapped fence and a shower over the whole
 * window. The container has to exist before buildScenery, which also fills the members that the
 * effects use later. Pictures of equal z are drawn in the order they are put, so the order of the
 * calls and rows is part of the look. The emitters are made silent by buildEmitters, and celebrate
 * only turns their rates up and down again.
 */
#include "scenes/frontend/SceneMap.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"
#include "scenes/frontend/MapPieces.h"

namespace fair {
using namespace pieces;
namespace {

// Squashes to `height` and back, each way taking `seconds`, so sag(2, 0.9f) lasts four seconds.
Action sag(float seconds, float height)
{
    return sequence(sineInOut(scaleTo(seconds, {1, height})), sineInOut(scaleTo(seconds, 1)));
}

Action bounce()
{
    return forever(sag(1, 0.9f), sineIn(scaleTo(0.25f, {1, 0.9f})), elasticOut(scaleTo(1, 1)));
}

Action wave()
{
    return forever(sineIn(lean(0.25f, 4)), sineIn(lean(0.25f, -4)), elasticOut(lean(1, 0)), sineInOut(lean(1, 3)),
                   sineInOut(lean(1, -3)));
}

Action wobble(float first, float second)
{
    return sequence(rotateTo(0.2f, first), rotateTo(0.2f, second), elasticOut(rotateTo(0.75f, 0)));
}

// The two moves cancel out, +5 and then -5, so the piece doesn't creep away however long the loop
// runs.
Action floatAbout()
{
    return forever(sineInOut(spawn(moveBy(1.5f, {5, 0}), lean(1.5f, 2))),
                   sineInOut(spawn(moveBy(1.5f, {-5, 0}), lean(1.5f, -2))));
}

Action flicker(Action goingOut, Action comingOn)
{
    // hide() and show() settle the lamp after each blink, whatever state the blink ends in. With
    // blinks of 1 and 0.75 seconds a round lasts 4.25 seconds, 1.5 of them dark.
    return forever(delay(1), std::move(goingOut), hide(), delay(1.5f), std::move(comingOn), show());
}

/// A fence whose middle is at `middle`. It stands at the foot of its picture, which has room above it for the balloons
/// of a balloon fence, so that a tap on them finds the fence.
Piece fenceAt(Vec2 middle, Action idle, int z)
{
    // As the picture's sheet gives it.
    constexpr float roomAbove = 160;
    // The picture is taller than the fence by the room above, so its centre lies half of that
    // higher: a fence at {933, 206} gives a picture at {933, 286}.
    return {"Pagar", middle + Vec2{0, roomAbove / 2}, foot, std::move(idle), z};
}

/// Floats away and fades out, taking `seconds`.
Action rise(float seconds, Vec2 way)
{
    // The short wait comes on top of `seconds`, so rise(6, way) ends after 6.15 seconds. The fade
    // fills the last half second of the flight, which means `seconds` must be at least 0.5.
    return sequence(delay(0.15f), spawn(moveBy(seconds, way), sequence(delay(seconds - 0.5f), fadeOut(0.5f))));
}

} // namespace

void SceneMap::buildScenery()
{
    Node& map = *mapContainer;
    // The centres lie one pageWidth of 1366 apart. The first page reaches from 512 - 683 = -171 to
    // 1195, which is why some pieces below have a negative x.
    bgMap1 = put(map, {"BGMap1", {512, 384}});
    bgMap2 = put(map, {"BGMap2", {1878, 384}});
    bgMap3 = put(map, {"BGMap3", {3244, 384}});
    putAll(map, {
                    {"DadahQuenloDadah", {1394, 513}, nearFoot, wave()},
                    {"DadahQuenloPot", {1384, 441}, nearFoot, forever(sag(2, 0.9f))},
                    {"Danau", {2582, 152}, centre, still, nearSide},
                    {"Jembatan", {1197, 327}},
                    {"JembatanGagang", {1196, 261}, centre, still, nearSide},
                    fenceAt({933, 206}, sway(2, -2), nearSide),
                    {"Permen1", {42, 181}, {0.75f, 0}, forever(delay(1), wobble(-12, 10))},
                    {"Permen2", {80, 115}, {0.25f, 0}, forever(delay(0.5f), wobble(12, -10), delay(0.5f))},
                    {"TempatSampah2", {1022, 569}, nearFoot, bounce()},
                    {"KursiTaman", {949, 543}, foot, sway(2, -4)},
                });
    lampuHias1 = addLamp({2337, 525}, 0, flicker(blink(1, 5), blink(0.75f, 3)));
    buildFountain();
    putAll(map, {
                    {"TempatSampah", {2358, 406}, nearFoot, bounce()},
                    {"KursiMentul1", {1662, 689}, {0.5f, 0.2f}, bounce()},
                    {"Teratai", {1170, 141}, centre, floatAbout()},
                    {"GerbangSelamatDatang", {-142, 638}},
                    {"GerbangSelamatDatang", {-119, 449}},
                    {"KursiTaman", {2708, 530}, foot, sway(2, -4)},
                    {"FGSceneMap1", {1013, 44}, foot, sway(1, 4), nearSide + 2},
                    {"FGSceneMap2", {1355, 63}, foot, sway(1.5f, -2), nearSide + 2},
                    {"FGSceneMap3", {2477, 80}, foot, sway(1, 2), nearSide + 2},
                });
    buildBalloonFences();
    // One above nearSide puts this lamp before the near pieces and still behind the FGSceneMap
    // pictures. Its two blinks are those of lampuHias1 in the opposite order.
    lampuHias2 = addLamp({972, 132}, nearSide + 1, flicker(blink(0.75f, 3), blink(1, 5)));
}

SceneMap::LampPair SceneMap::addLamp(Vec2 at, int z, Action blinking)
{
    // Braces evaluate from left to right, so Lampu1 is added first and Lampu2 covers it. The other
    // way round, the steady picture would hide the blinking.
    return {put(*mapContainer, {"Lampu1", at, centre, still, z}),
            put(*mapContainer, {"Lampu2", at, centre, std::move(blinking), z})};
}

void SceneMap::buildFountain()
{
    // Nine still frames and eight pairs make 25 frames of 0.1 seconds: 0.9 seconds of rest, then
    // 1.6 of spurting.
    std::vector<Picture> frames(9, pictureNamed("PancuranMinum0"));
    for (int spurt = 0; spurt < 8; ++spurt)
        frames.insert(frames.end(), {pictureNamed("PancuranMinum1"), pictureNamed("PancuranMinum2")});
    put(*mapContainer, {"PancuranMinum0", {2687, 93}, foot, forever(sag(0.5f, 0.98f)), nearSide})
        ->run(forever(animate(0.1f, frames)));
}

void SceneMap::buildBalloonFences()
{
    static constexpr struct {
        Vec2 at;
        int z;
        Vec2 firstString, secondString, red, yellow, blue;
    } fences[] = {
        {{933, 441}, 0, {884, 496}, {898, 488}, {870, 591}, {906, 609}, {903, 565}},
        {{1444, 212}, nearSide, {1476, 268}, {1494, 255}, {1464, 355}, {1501, 373}, {1499, 330}},
        {{2785, 415}, 1, {2768, 481}, {2785, 466}, {2757, 567}, {2792, 586}, {2790, 542}},
        {{3242, 199}, nearSide, {3239, 262}, {3255, 249}, {3227, 350}, {3264, 368}, {3260, 326}},
    };
    for (const auto& row : fences) {
        // The parts' places are given on the map, like the fence's own, though they become its
        // children and sway with it.
        Sprite* fence = put(*mapContainer, fenceAt(row.at, sway(2, 2), row.z),
                            {
                                {"BalonBenang1", row.firstString},
                                {"BalonBenang2", row.secondString},
                                {"BalonMerah", row.red},
                                {"BalonKuning", row.yellow},
                                {"BalonBiru", row.blue},
                            });
        const auto part = [fence](const char* name) { return fence->childNamed<Sprite>(name); };
        pagarBalon.push_back({fence, part("BalonBenang1"), part("BalonBenang2"), part("BalonMerah"),
                              part("BalonKuning"), part("BalonBiru")});
    }
}

void SceneMap::flyBalloons(const BalloonFence& fence)
{
    const struct {
        Sprite* balloon;
        Vec2 way;
        float flightSeconds;
        float returnSeconds;
    } flights[] = {
        {fence.yellow, {30, 600}, 6, 0.15f},
        {fence.red, {10, 600}, 7, 0.25f},
        {fence.blue, {50, 600}, 8, 0.35f},
    };
    // Everything comes back together, when the slowest balloon has gone.
    constexpr float allGone = 8.15f;

    // The delay stretches the shorter flights: yellow is gone after 6.15 seconds but waits until
    // 8.15, as long as blue needs. The position is read now, while the sequence is built, so the
    // balloons must be at home when this is called.
    for (const auto& [balloon, way, flightSeconds, returnSeconds] : flights)
        balloon->run(sequence(spawn(rise(flightSeconds, way), delay(allGone)), place(balloon->position()),
                              fadeIn(returnSeconds)));
    // Half a second of fading plus 7.65 of waiting brings the strings back at 8.15 seconds, along
    // with the balloons.
    fence.firstString->run(sequence(fadeOut(0.5f), delay(allGone - 0.5f), fadeIn(0.3f)));
    fence.secondString->run(sequence(fadeOut(0.5f), delay(allGone - 0.5f), fadeIn(0.25f)));
}

void SceneMap::buildEmitters()
{
    // The emitters are added to the layer and not to the container, so they stay in the window
    // whichever page shows. With a rate of 0 they emit nothing until celebrate().
    for (int number = 1; number <= 12; ++number) {
        ParticleSystem* confetti = ParticleSystem::rain(
            {.rate = 0, .life = {3, 4}, .speed = {50, 70}, .startSpin = 130, .colour = colours::white});
        TolmiRes::setParticleTexture(confetti, format("particles/Partikel%d.png", number), true);
        partikelKonfeti.push_back(add(confetti, {.at = Vec2{GlobalVar::winSize.x / 11 * number, 770}, .scale = 4}));
    }
    for (const char* name : {"BalonBiru", "BalonKuning", "BalonMerah"}) {
        ParticleSystem* balloons = ParticleSystem::rain({.rate = 0,
                                                         .spread = {300, 10},
                                                         .life = {3.5, 3},
                                                         .speed = {20, 20},
                                                         .angle = 80,
                                                         .gravity = {5, 2},
                                                         .colour = colours::white});
        balloons->setPicture(pictureNamed(name));
        partikelBalon.push_back(add(balloons, {.at = inLayout(512, 0), .scale = 15}));
    }
}

void SceneMap::celebrate()
{
    const auto setRates = [this](float balloons, float confetti) {
        for (ParticleSystem* emitter : partikelBalon)
            emitter->setRate(balloons);
        for (ParticleSystem* emitter : partikelKonfeti)
            emitter->setRate(confetti);
    };
    setRates(20, 70);
    // The lambda is copied into the timer and holds only `this`, so it outlives this call. The
    // timer belongs to bgMap2, not to the layer, whose pending steps interrupt() is declared to
    // end; without this stop the shower would go on.
    bgMap2->after(1, [setRates] { setRates(0, 0); });
}

} // namespace fair
