/*
 * Brings riders on one at a time, lets the child drag each onto a passing horse, and starts the
 * light show when the last horse is taken. `rider` points to the one still to be seated, and its
 * tag holds its state. A release leads either to seatRider, which clears `rider` so that
 * generatePelanggan can send the next, or to dropRider, which walks the same one back to the spot.
 * `frozen` is set from the moment of the grab, so a second grab can't begin meanwhile.
 */
#include "scenes/rides/SceneKomediPutar4_NaikKuda.h"

#include "engine/nodes/Camera.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/common/Riders.h"

#include <algorithm>

namespace fair {
namespace {

constexpr float riderScale = 0.5f;
constexpr float walkingSpeed = 100;
constexpr float fallingSpeed = 800;
/// How far from the middle of the screen a horse can be mounted.
constexpr float mountingReach = 300;
constexpr int ovo = 10;

} // namespace

Scene* SceneKomediPutar4_NaikKuda::scene()
{
    return Convention::sceneOf(make<SceneKomediPutar4_NaikKuda>());
}

SceneKomediPutar4_NaikKuda::SceneKomediPutar4_NaikKuda() : spotX(inLayout(169, 0).x), riderChars(riders(horseCount))
{
    Convention::announce("SceneKomediPutar4_NaikKuda", Banner::Shown);
    add(make<Camera>(size(), cameraFlag));
    buildCarousel();
    Convention::addBackButton(*this, 5);
    buildLightShow();
    // Comes after the building steps. Riders and fountains are added later and are given the flag
    // one by one.
    setCameraMask(cameraFlag);
    playOpening();
}

void SceneKomediPutar4_NaikKuda::playOpening()
{
    onfreeze();
    Convention::startTheme(1);
    playEffect("sfx/bianglala_mesin", true);
    playEffect("sfx/narasi_komedi_putar4");
    backButton->run(popIn(0.25f));
    after(0.5f, [this] { afterOpening(); });
}

void SceneKomediPutar4_NaikKuda::afterOpening()
{
    unfreeze();
    generatePelanggan();
    run(sequence(delay(3.25f), PlayEffect("sfx/narasi_komedi_putar4_add")));
}

void SceneKomediPutar4_NaikKuda::ButtonBackCallback(Node*)
{
    if (!frozen)
        Convention::goBack(*this);
}

void SceneKomediPutar4_NaikKuda::generatePelanggan()
{
    if (sentRiders.size() == riderChars.size())
        return;
    if (!rider) {
        // seatRider leaves the scene frozen, so input comes back here with the next rider. After
        // the last one nothing more is sent, and showPanelButtonLampu unfreezes instead.
        unfreeze();
        // The number already sent is the index of the next character: with two sent, this takes
        // `riderChars[2]`.
        sentRiders.push_back(riderChars[sentRiders.size()]);
        rider = add(createChild(sentRiders.back()), {.at = Vec2{-200, 0},
                                                     .z = 5,
                                                     .scale = Scale{-riderScale, riderScale},
                                                     .tag = Walking,
                                                     .name = "Pelanggan"});
        rider->setCameraMask(cameraFlag);
        rider->play("Jalan", Loop::Forever);
        rider->after(0.15f, [this] { showPelanggan(rider); });
    }
    after(2, [this] { generatePelanggan(); });
}

void SceneKomediPutar4_NaikKuda::showPelanggan(Skeleton* newcomer)
{
    newcomer->setY(walkBaseY + heightOf(*newcomer) / 2);
    walkToSpot([this, newcomer] {
        playEffect(callingVoice(sentRiders.back()));
        playThenLoop(*newcomer, "Auto");
    });
}

void SceneKomediPutar4_NaikKuda::walkToSpot(std::function<void()> onArrival)
{
    footstepId = playEffect("sfx/footstep", true);
    // A negative x scale faces right, so a rider that stands left of the spot gets one.
    rider->setScaleX(rider->x() > spotX ? riderScale : -riderScale);
    const Action arrive = call([this] {
        TolmiAudio::stop(footstepId);
        rider->setScaleX(-riderScale);
        rider->setTag(Waiting);
    });
    // The time follows from the distance, for a steady pace: 250 units take 2.5 seconds. `arrive`
    // runs before the caller's callback, which therefore finds the rider already tagged as
    // waiting.
    rider->run(sequence(moveTo(std::abs(rider->x() - spotX) / walkingSpeed, {spotX, rider->y()}), arrive,
                        call(std::move(onArrival))));
}

bool SceneKomediPutar4_NaikKuda::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // Relies on the order of RiderTag: the two states up to `Waiting` can be picked up, the later
    // ones can't.
    if (rider && rider->tag() <= Waiting && rider->boundingBox().contains(touch.location)) {
        onfreeze();
        // Stopping the actions below also cancels `arrive`, which would otherwise have silenced
        // the looping footsteps.
        TolmiAudio::stop(footstepId);
        playEffect("sfx/ciut3");
        playEffect(callingVoice(sentRiders.back()));
        rider->stopAllActions();
        rider->setTag(Dragged);
        dangle(*rider);
        hold.pull(rider, moveTo(0.1f, touch.location));
    }
    return true;
}

void SceneKomediPutar4_NaikKuda::touchEnded(const Touch&)
{
    if (!hold.letGo())
        return;
    if (Sprite* pole = poleUnderRider())
        seatRider(pole);
    else
        dropRider();
}

Sprite* SceneKomediPutar4_NaikKuda::poleUnderRider() const
{
    // The horse must be in front, free and near the middle, and its box must contain the rider's
    // position. The horse is a child of the pole, so its world position is needed to compare it
    // with the rider.
    const auto pole = std::ranges::find_if(poles, [this](const Sprite* candidate) {
        const Node* horse = candidate->childNamed("Kuda");
        return candidate->z() == FrontPass && candidate->tag() == Free &&
               std::abs(candidate->x() - windowCentre().x) < mountingReach &&
               Rect::around(horse->worldPosition(), horse->boundingBox().size()).contains(rider->position());
    });
    return pole == poles.end() ? nullptr : *pole;
}

void SceneKomediPutar4_NaikKuda::seatRider(Sprite* pole)
{
    const int character = sentRiders.back();
    playEffect("sfx/bell");
    playEffect(pleasedVoice(character));
    rider->restart("SampingIdle", Loop::Forever);
    showShadow(*rider, false);
    pole->setTag(Taken);
    // As a child of the horse, the rider is carried along by the pole's travel and the gallop. It
    // starts transparent and sinks 50 into the saddle, from 245 to 195, or from 225 to 175 for
    // `ovo`.
    pole->childNamed("Kuda")->add(
        rider, {.at = Vec2{0, character == ovo ? 225 : 245}, .z = pole->z(), .opacity = 0, .tag = Seated});
    // Finds the rider by name under the horse, so it has to follow the add. The pole is known to
    // be in front, as poleUnderRider accepts no other.
    updateKuda(pole, true);
    rider->run(spawn(sineIn(moveBy(0.25f, {0, -50})), fadeIn(0.1f)));
    rider = nullptr;
    starBurst(*this, pole->position());
    playEffect("sfx/toing1");
    playEffect("sfx/cring1");

    if (std::ranges::count(poles, Taken, &Sprite::tag) < horseCount)
        return;
    sparkles.start(*this, Sparkles::everywhere());
    playEffect("sfx/cring6");
    playEffect("sfx/cheers");
    after(2, [this] { showPanelButtonLampu(); });
}

void SceneKomediPutar4_NaikKuda::dropRider()
{
    constexpr float sprawl = 20;
    // The rider lands 20 lower than it stands; getUp lifts it by the same amount before the walk,
    // which keeps its y.
    const Vec2 landing{rider->x(), walkBaseY + heightOf(*rider) / 2 - sprawl};
    const Action getUp = call([this] {
        unfreeze();
        rider->setTag(Walking);
        rider->restart("Jalan", Loop::Forever);
        rider->shift({0, sprawl});
        walkToSpot([this] { rider->restart("Idle", Loop::Forever); });
    });
    rider->setTag(Falling);
    rider->run(sequence(fall(*rider, sineIn(moveTo(distance(rider->position(), landing) / fallingSpeed, landing))),
                        jumpBy(0.5f, {}, 10), getUp));
}

} // namespace fair
