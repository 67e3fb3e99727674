/*
 * Steers the attraction by its phase, which decides whether touches and updates go to the repair,
 * boarding or riding methods. Phases are compared by order as well as by equality, so their
 * numbers have to rise in the order of play. The constructor builds everything before
 * playOpening(), which freezes input; updates begin after the transition, and the first working
 * phase once the tools are in.
 */
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

#include "library/TolmiGUI.h"
#include "scenes/common/Motions.h"
#include "scenes/rides/PedalTrain.h"

namespace fair {

using namespace pedaltrain;

Scene* SceneOdongOdong1_ReparasiKereta::scene()
{
    return Convention::sceneOf(make<SceneOdongOdong1_ReparasiKereta>());
}

SceneOdongOdong1_ReparasiKereta::SceneOdongOdong1_ReparasiKereta()
{
    Convention::announce("SceneOdongOdong1_ReparasiKereta", Banner::Shown);
    buildBackground();
    buildTools();
    buildCoal();
    buildControls();
    buildTrain();
    loseWheels();
    buildHitAreas();
    buildParticles();
    buildFigures();
    Convention::addBackButton(*this, 101);
    playOpening();
}

void SceneOdongOdong1_ReparasiKereta::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    after(TolmiGUI::showTransition(this, true), [this] {
        startUpdates();
        backButton->run(popIn(0.25f));
        bringInTools();
        // The hammer starts last and is up after 0.95 + 0.25 = 1.2 seconds, just before work may
        // begin.
        after(1.25f, [this] { afterOpening(); });
    });
}

void SceneOdongOdong1_ReparasiKereta::bringInTools()
{
    const auto rise = [](float height) { return spawn(fadeIn(0.25f), sineOut(moveBy(0.25f, {0, height}))); };
    toolbox->run(sequence(delay(0.15f), PlayEffect("sfx/ui_dialog"), slideIn({-300, 0})));
    drill->run(sequence(delay(0.75f), rise(50)));
    brush->run(sequence(delay(0.85f), rise(50)));
    hammer->run(
        sequence(delay(0.95f), call([this] { aniAlatIdle(hammer); }), spawn(rise(100), sineOut(scaleTo(0.25f, 1)))));
}

void SceneOdongOdong1_ReparasiKereta::afterOpening()
{
    phase = Hammering;
    unfreeze();
}

void SceneOdongOdong1_ReparasiKereta::showResult()
{
    Convention::showResult(*this, 3);
}

void SceneOdongOdong1_ReparasiKereta::ButtonBackCallback(Node*)
{
    Convention::goBack(*this);
}

bool SceneOdongOdong1_ReparasiKereta::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // Opening passes this test too, but input is frozen during it.
    if (phase <= Stoking) {
        takeWheel(touch.location);
        takeTool(touch.location);
    } else if (phase == Boarding) {
        takePassenger(touch.location);
    } else if (phase == Riding) {
        takeLever(touch.location);
    }
    return true;
}

void SceneOdongOdong1_ReparasiKereta::touchMoved(const Touch& touch)
{
    // The offset keeps the grip where the finger took hold: with an offset of (-10, 10), a finger
    // at (310, 190) puts the wheel at (300, 200).
    if (draggedWheel != none)
        looseWheels[draggedWheel]->setPosition(touch.location + touchOffset);
    if (draggedPassenger != none)
        passengers[draggedPassenger].skeleton->setPosition(touch.location + touchOffset);
    heldTool.follow(touch.location);
    if (phase == Riding)
        moveLever(touch.location);
}

void SceneOdongOdong1_ReparasiKereta::touchEnded(const Touch& touch)
{
    if (draggedWheel != none)
        dropWheel();
    if (draggedPassenger != none)
        dropPassenger(touch.location);
    releaseTool();
    speedLever->setTag(Ready);
}

void SceneOdongOdong1_ReparasiKereta::update(float seconds)
{
    repeatHint(RepairHintDue, RepairHintPlayed, "sfx/narasi_odong_odong1");
    repeatHint(CoalHintDue, CoalHintPlayed, "sfx/narasi_odong_odong2");
    if (phase <= Boarding)
        useTool();
    else
        drive(seconds);
}

void SceneOdongOdong1_ReparasiKereta::repeatHint(NarrationState due, NarrationState played, const char* narration)
{
    if (narrationState != due)
        return;
    narrationState = played;
    narrationId = playEffect(narration);
    // The hint falls due again only if the state has not moved on. RepairHintDue goes from 0 to 99
    // and back to 0, but once the state is 1 the callback changes nothing.
    after(randomBetween(10, 15), [=, this] {
        if (narrationState == played)
            narrationState = due;
    });
}

} // namespace fair
