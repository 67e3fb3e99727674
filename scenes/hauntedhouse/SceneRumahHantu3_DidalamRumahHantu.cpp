/*
 * Drives the run frame by frame as a state machine. update() first takes in the outcome of a
 * challenge, then moves the house by the current speed and hands over to the part that fits
 * `runState`: speeding up, cruising, braking to a stop, or the chase. A stopped run waits for
 * taps, and checkState() sends it on to the next ghost or ends the visit. `frozen` is separate
 * from the state: it holds off touches and the back button, while update() goes on.
 */
#include "scenes/hauntedhouse/SceneRumahHantu3_DidalamRumahHantu.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"
#include "scenes/common/Riders.h"

#include <algorithm>

namespace fair {
namespace {

using HauntedRun = SceneRumahHantu3_DidalamRumahHantu;

constexpr int ghostsInVisit = 10;
constexpr int endOfVisit = 100;
/// What the speed gains or loses in one frame.
constexpr float acceleration = 20;

} // namespace

Scene* HauntedRun::scene()
{
    return Convention::sceneOf(make<HauntedRun>());
}

HauntedRun::SceneRumahHantu3_DidalamRumahHantu()
{
    Convention::announce("SceneRumahHantu3_DidalamRumahHantu", Banner::Shown);
    // An outcome left by an earlier visit must not be taken for one of this.
    CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_NONE;
    for (const HALANGAN_DATA& type : obstacleTypes)
        TolmiRes::preloadSkeletonData(std::string(type.skeletonName));

    buildHouse();
    CustomVar::CURRENT_CHARA = riders(1).front();
    player = add(createChild(CustomVar::CURRENT_CHARA),
                 {.at = inLayout(offstage), .z = 4, .scale = Scale{-0.65f, 0.65f}, .opacity = 0, .name = "Idle"});
    // Lets the fade in enterHouse() reach the parts that make up the child.
    player->setCascadesOpacity(true);
    player->play("Lari", Loop::Forever);
    chaser = add(TolmiRes::createSkeletonByDataName("HantuDrAkula"), {.at = inLayout(offstage), .z = 4, .opacity = 0});
    chaser->play("Lari", Loop::Forever);
    Convention::addBackButton(*this, 10);
    playOpening();
}

HauntedRun::~SceneRumahHantu3_DidalamRumahHantu()
{
    for (const HALANGAN_DATA& type : obstacleTypes)
        TolmiRes::unloadSkeletonDataByName(std::string(type.skeletonName));
}

Vec2 HauntedRun::onFloor(const Node& runner, float x)
{
    // Half the height is added because the position is the middle of the figure: one 200 high
    // stands at y 136, with its feet at 36.
    return inLayout(x, heightOf(runner) / 2 + 36);
}

void HauntedRun::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    playEffect("sfx/amb_night", true);
    startUpdates();
    backButton->run(popIn(0.25f));
    // The child slides in for 2 seconds from 300 left of its running place, and input opens as it
    // arrives. The house already scrolls meanwhile, as the state starts as cruising.
    run(sequence(delay(0.25f), call([this] { enterHouse(); }), delay(2), call([this] { afterOpening(); })));
}

void HauntedRun::enterHouse()
{
    playFootsteps("sfx/footstep", true);
    player->setPosition(onFloor(*player, runningX - 300));
    player->run(spawn(fadeIn(0.15f), sineOut(moveBy(2, {300, 0}))));
}

void HauntedRun::update(float seconds)
{
    takeChallengeOutcome();
    if (runState == RUN_STOPPED || runState == RUN_CHASE_ABANDONED)
        return;

    // Distance for this frame: at speed 140 and 60 frames a second about 2.3 units.
    const float step = runSpeed * seconds;
    scrollHouse(step);
    if (runState == RUN_CHASE)
        stepChase(step);
    else if (runState == RUN_SPEEDING_UP)
        speedUp();
    else if (runSpeed <= 0)
        stopRun();
    passOrnaments(step);

    // The state is read afresh, because the steps above may have changed it; after stopRun() no
    // ghost may come or move.
    if (runState == RUN_CRUISING || runState == RUN_SPEEDING_UP) {
        awaitGhost();
        moveGhosts(step);
        brake();
    }
}

void HauntedRun::speedUp()
{
    if (runSpeed < topSpeed()) {
        runSpeed += acceleration;
        return;
    }
    runState = RUN_CRUISING;
    // Takes off the overshoot: from 0 towards 210, eleven steps of 20 reach 220.
    runSpeed = topSpeed();
}

void HauntedRun::brake()
{
    const auto isNear = [](const HALANGAN& ghost) { return ghost.skeleton->x() < inLayout(700, 0).x; };
    if (runSpeed > 0 && std::ranges::any_of(obstacles, isNear)) {
        // Ends any speeding up, which would otherwise add back each frame what braking takes off.
        runState = RUN_CRUISING;
        // From 140 this reaches 0 in seven frames, from 210 it ends at -10 after eleven, so
        // update() tests for zero or less.
        runSpeed -= acceleration;
    }
}

void HauntedRun::stopRun()
{
    runState = RUN_STOPPED;
    TolmiAudio::stop(footstepSound);
    playEffect(callingVoice(CustomVar::CURRENT_CHARA));
    // A fast leg runs the animation at 1.5, which must not carry over into the frightened idle.
    player->setTimeScale(1);
    player->restart("SampingIdleTakut", Loop::Forever);
}

void HauntedRun::beginLeg()
{
    fastLeg = randomInt(0, 1) == 1;
    player->setTimeScale(fastLeg ? 1.5f : 1);
    obstacleTimer = 0;
    ornamentTimer = 0;
}

void HauntedRun::playFootsteps(const char* sound, bool loop)
{
    // Stopping the last sound first keeps two sets of footsteps from overlapping.
    TolmiAudio::stop(footstepSound);
    footstepSound = playEffect(sound, loop);
}

void HauntedRun::checkState()
{
    if (ghostCount < ghostsInVisit) {
        playFootsteps("sfx/footstep", false);
        player->restart("Lari", Loop::Forever);
        unfreeze();
        // Draws the leg before the speeding up begins, since topSpeed() depends on it.
        beginLeg();
        runState = RUN_SPEEDING_UP;
        return;
    }
    playEffect(pleasedVoice(CustomVar::CURRENT_CHARA));
    player->restart("TeriakSenang", Loop::Forever);
    exitTarget = endOfVisit;
    Convention::showResult(*this, 5);
}

bool HauntedRun::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // One touch has two meanings: it taps a ghost while the run stands, and jumps in a chase. In
    // the other states it is taken but does nothing.
    if (runState == RUN_STOPPED)
        tapGhost(touch.location);
    else if (runState == RUN_CHASE)
        jump();
    return true;
}

void HauntedRun::ButtonBackCallback(Node*)
{
    if (frozen)
        return;
    // During a chase the button gives up just the chase; otherwise it leaves the house.
    if (CustomVar::CHALLENGE_STATE == CustomVar::CHALLENGE_RUNNING)
        abandonChase();
    else
        Convention::goBack(*this);
}

} // namespace fair
