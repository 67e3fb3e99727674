/*
 * Brings the passengers to the waiting spots and lets the child drag them into the carriages. Each
 * goes from NotCalled through WalkingIn and Waiting to Carried, and then to Seated or back to
 * Waiting. Input freezes when a passenger is picked up and opens again in letFall() or
 * checkPassenger(), while the drag itself goes on. A seated passenger frees a spot, which
 * checkPassenger() fills with the next one.
 */
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

#include "scenes/common/Effects.h"
#include "scenes/common/Riders.h"
#include "scenes/rides/PedalTrain.h"

#include <algorithm>
#include <utility>

namespace fair {

using namespace pedaltrain;

void SceneOdongOdong1_ReparasiKereta::showPenumpang(int n)
{
    const Spot spot = spotTaken[LeftSpot] ? RightSpot : LeftSpot;
    // The exchange takes the spot and tells whether it was taken already. With both spots full the
    // right one is tried in vain, and the passenger stays NotCalled for a later checkPassenger():
    // of three, the third has to wait.
    if (std::exchange(spotTaken[spot], true))
        return;
    passengers[n].state = WalkingIn;
    passengers[n].spot = spot;

    Skeleton* child = passengers[n].skeleton;
    const float standing = heightOf(*child) / 2;
    child->setPosition(spot == LeftSpot ? inLayout(-100, standing - 250) : fromRight(1124, standing));
    if (spot == LeftSpot)
        child->setScaleX(-0.5f);
    child->setVisible(true);
    child->play("Jalan", Loop::Forever);
    // Four footsteps of 0.5 seconds fill the walk of 2 seconds.
    child->run(repeat(4, sequence(PlayEffect("sfx/footstep"), delay(0.5f))));
    child->run(sequence(moveTo(2, getStarterPos(spot)), call([=, this] {
                            child->restart("Idle", Loop::Forever);
                            passengers[n].state = Waiting;
                        })));
}

Vec2 SceneOdongOdong1_ReparasiKereta::getStarterPos(int spot) const
{
    return inLayout(spot == LeftSpot ? 220 : 900, 20 + heightOf(*passengers[spot].skeleton) / 2);
}

void SceneOdongOdong1_ReparasiKereta::takePassenger(Vec2 finger)
{
    const auto passenger = std::ranges::find_if(passengers, [finger](const PENUMPANG_DATA& candidate) {
        return candidate.state == Waiting && candidate.skeleton->boundingBox().contains(finger);
    });
    if (passenger == passengers.end())
        return;
    onfreeze();
    draggedPassenger = static_cast<int>(passenger - passengers.begin());
    touchOffset = passenger->skeleton->position() - finger;
    playEffect(callingVoice(passenger->chara));
    passenger->state = Carried;
    passenger->skeleton->setTimeScale(1.3f);
    dangle(*passenger->skeleton);
}

void SceneOdongOdong1_ReparasiKereta::dropPassenger(Vec2 finger)
{
    onfreeze();
    // The index is cleared at once so that no later touch moves this passenger. The finger, not
    // the child's picture, decides on the carriage, and any free one will do.
    PENUMPANG_DATA& passenger = passengers[std::exchange(draggedPassenger, none)];
    for (const TrainPart part : {Carriage1, Carriage2, Carriage3}) {
        Sprite* carriage = trainParts[part].body;
        if (carriage->name() == seatFree && carriage->boundingBox().contains(finger)) {
            seat(passenger, carriage);
            return;
        }
    }
    letFall(passenger);
}

void SceneOdongOdong1_ReparasiKereta::seat(PENUMPANG_DATA& passenger, Sprite* carriage)
{
    playEffect("sfx/cring2");
    playEffect("sfx/touch3");
    playEffect(pleasedVoice(passenger.chara));
    spotTaken[passenger.spot] = false;
    passenger.state = Seated;
    carriage->setName(seatTaken);
    carriage->run(sequence(delay(0.15f), bump({1.1f, 0.9f})));

    Skeleton* child = passenger.skeleton;
    // Joining zoomLayer makes the child part of the world with the train. It starts 25 above the
    // carriage's position and sinks by 50, to 25 below.
    zoomLayer->add(child, {.at = carriage->position() + Vec2{0, 25}, .z = 1, .scale = 0.4f, .opacity = 0});
    child->restart("KeretaIdleSamping", Loop::Forever);
    child->run(sequence(spawn(sineIn(moveBy(0.15f, {0, -50})), scaleTo(0.15f, {0.5f, 0.38f}), fadeIn(0.1f)),
                        call([=, this] { starBurst(*zoomLayer, child->position()); }), backOut(scaleTo(0.25f, 0.4f)),
                        call([this] { checkPassenger(); })));
}

void SceneOdongOdong1_ReparasiKereta::letFall(PENUMPANG_DATA& passenger)
{
    passenger.state = Waiting;
    Skeleton* child = passenger.skeleton;
    child->setOpacity(0);
    child->setScale(0.5f);
    child->takeRestPose();
    // Starts 100 above the waiting spot, which is still reserved, and falls by the same 100.
    child->setPosition(getStarterPos(passenger.spot) + Vec2{0, 100});
    child->run(
        sequence(fall(*child, spawn(sineIn(moveBy(0.25f, {0, -100})), scaleTo(0.15f, {0.6f, 0.48f}), fadeIn(0.1f))),
                 spawn(backOut(scaleTo(0.25f, 0.5f)), jumpBy(0.25f, {0, 0}, 15)), delay(0.5f), call([=, this] {
                     child->restart("Idle", Loop::Forever);
                     unfreeze();
                 })));
}

void SceneOdongOdong1_ReparasiKereta::checkPassenger()
{
    if (std::ranges::all_of(passengers, [](const PENUMPANG_DATA& passenger) { return passenger.state == Seated; })) {
        startRunUp();
        return;
    }
    // Input opens before the next passenger has arrived; takePassenger() ignores anyone who is not
    // yet Waiting.
    unfreeze();
    for (int n = 0; n < std::ssize(passengers); ++n)
        if (passengers[n].state == NotCalled)
            showPenumpang(n);
}

} // namespace fair
