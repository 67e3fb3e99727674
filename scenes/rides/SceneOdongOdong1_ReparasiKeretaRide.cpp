/*
 * Runs the ride, from the run-up to the end of the timer. The train keeps its place while the
 * landscape moves to the right, and scrolling and wheels both follow from trainSpeed times the
 * seconds passed. drive raises the speed during RunUp and hands over to startRide at the top,
 * which brings in the lever and starts the timer; after that moveLever sets the speed, and drive
 * picks it up in its next call.
 */
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

#include "scenes/common/Motions.h"
#include "scenes/common/RideTimer.h"
#include "scenes/rides/PedalTrain.h"

namespace fair {

using namespace pedaltrain;

namespace {

// Added once per call of drive, whatever its seconds: a gain of 100 takes 20 calls.
constexpr float runUpPerFrame = 5;
/// The speed that is lost for each unit that the lever is pushed to the right.
constexpr float leverBraking = 175.0f / 219;

} // namespace

void SceneOdongOdong1_ReparasiKereta::startRunUp()
{
    phase = RunUp;
    Convention::startTheme(3);
    playEffect("sfx/kereta_klakson");
    playEffect("sfx/kereta_mesin_loop", true);
    setSmoke(10, 15);
    for (const TrainPart part : {Carriage1, Carriage2, Carriage3}) {
        GlobalVar::setAnchor(trainParts[part].body, {0.5f, 0});
        trainParts[part].body->run(tremble(part == Carriage2));
    }
    for (const PENUMPANG_DATA& passenger : passengers)
        passenger.skeleton->restart("KeretaTakutSamping", Loop::Forever);
}

void SceneOdongOdong1_ReparasiKereta::drive(float seconds)
{
    const float travelled = trainSpeed * seconds;
    scrollLandscape(travelled);
    // Four degrees for each unit travelled, so 90 units make one full turn.
    for (Sprite* wheel : wheelSlots)
        wheel->setRotation(wheel->rotation() - 4 * travelled);
    passDinosaur(dinoFar, 50, "sfx/dino2", "Dino23Senang");
    passDinosaur(dinoNear, 70, "sfx/dino1", "Dino29Senang");

    if (phase != RunUp)
        return;
    if (trainSpeed < topSpeed)
        trainSpeed += runUpPerFrame;
    else
        startRide();
}

void SceneOdongOdong1_ReparasiKereta::scrollLandscape(float travelled)
{
    scrollBand(*bgFar1, *bgFar2, bandLength, 0.6f * travelled);
    scrollBand(*bgMid1, *bgMid2, bandLength, 0.8f * travelled);
    scrollBand(*bgNear1, *bgNear2, trackLength, travelled);
    // The garage is passed once and does not come round again like the bands, so it is left alone
    // when its floor has gone beyond 1912.
    if (garageFloor->x() < inLayout(1912, 0).x) {
        garageFloor->shift({travelled, 0});
        garageWall->shift({travelled, 0});
    }
}

void SceneOdongOdong1_ReparasiKereta::passDinosaur(Skeleton* dinosaur, float fromPercentage, const char* voice,
                                                   const char* greeting)
{
    const float x = dinosaur->worldPosition().x;
    if (x < -300 && timerBack->percentage() < fromPercentage)
        dinosaur->setVisible(true);
    if (!dinosaur->isVisible() || phase == RideOver)
        return;

    if (x < 0) {
        dinosaur->setTag(ToDo);
    } else if (x > 200 && x < GlobalVar::winSize.x && dinosaur->tag() == ToDo) {
        dinosaur->setTag(Handled);
        playEffect(voice);
        dinosaur->queue(greeting, Loop::Once, 1);
        dinosaur->queue(greeting, Loop::Once, 1);
    }
}

void SceneOdongOdong1_ReparasiKereta::startRide()
{
    onfreeze();
    // Leaves RunUp, so that drive neither speeds up further nor calls this method again.
    phase = Riding;
    playEffect("sfx/narasi_odong_odong3");
    arrowIcon->run(sequence(delay(0.75f), show()));
    speedPanel->run(slideIn({0, 300}));
    speedLever->run(slideIn({0, 300}));
    after(0.5f, [this] { unfreeze(); });

    const auto endRide = [this] {
        phase = RideOver;
        onfreeze();
        showResult();
    };
    timerBack->run(sequence(popIn(0.5f), call([=, this] {
                                timerBack->start(endRide);
                                flyBird();
                            })));
}

void SceneOdongOdong1_ReparasiKereta::flyBird()
{
    const auto flyTo = [](float seconds, int x) { return moveTo(seconds, inLayout(x, 424)); };
    const Action flyOff = sineIn(moveTo(3, {GlobalVar::winSize.x + 100, 424}));
    const PlayEffect chirp("sfx/burung1");
    const PlayEffect trill("sfx/burung2");
    // clang-format off
    bird->run(sequence(
        delay(10),
        sineOut(flyTo(3, 612)), chirp,
        sineInOut(flyTo(5, 412)), trill,
        sineInOut(flyTo(5, 512)), trill,
        sineInOut(flyTo(5, 412)), chirp,
        flyOff,
        spawn(sineOut(flyTo(20, 612)), repeat(3, sequence(delay(5), trill))), chirp,
        flyOff, hide()));
    // clang-format on
}

void SceneOdongOdong1_ReparasiKereta::takeLever(Vec2 finger)
{
    if (!speedLever->boundingBox().contains(finger))
        return;
    speedLever->setTag(Held);
    touchOffset = speedLever->position() - finger;
    if (arrowIcon->isVisible()) {
        arrowIcon->stopAllActions();
        arrowIcon->setVisible(false);
    }
}

void SceneOdongOdong1_ReparasiKereta::moveLever(Vec2 finger)
{
    const float x = finger.x + touchOffset.x;
    const float fastStop = fromRight(leverFastX, 0).x;
    // Places at or beyond a stop are ignored, and the lever stays where it last was between them.
    // At 100 to the right of the fast stop the train loses 100 * 175 / 219, about 80, of topSpeed.
    if (speedLever->tag() != Held || x <= fastStop || x >= fromRight(leverSlowX, 0).x)
        return;
    speedLever->setX(x);
    trainSpeed = topSpeed - (x - fastStop) * leverBraking;
}

} // namespace fair
