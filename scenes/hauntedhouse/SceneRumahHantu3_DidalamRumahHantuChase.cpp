// The chase: the child jumps the hurdles, and the vampire behind trips over them.

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Children.h"
#include "scenes/common/Effects.h"
#include "scenes/hauntedhouse/Challenge.h"
#include "scenes/hauntedhouse/SceneRumahHantu3_DidalamRumahHantu.h"

namespace fair {
namespace {

using HauntedRun = SceneRumahHantu3_DidalamRumahHantu;

/// How far the child runs ahead of the chaser.
constexpr float headStart = 300;
// What a jump adds to the child's lead. driftBack() takes it away again, and winChase() has to
// count it for a jump that is still under way.
constexpr float jumpLength = 50;
constexpr int hurdlePictures = 6;
constexpr int framesBetweenHurdles = 200;
/// The player's name from the end of a jump until it is back in its place.
constexpr const char* landed = "Jumped";

} // namespace

// Child and chaser both move by headStart in the same second. The chaser starts that far behind
// runningX and so ends at it, while the child ends headStart in front. The gap between them is
// what gives a jumped hurdle time to reach the chaser.
void HauntedRun::startChase()
{
    Convention::startTheme(3);
    playFootsteps("sfx/footstep_run", true);
    playEffect(callingVoice(CustomVar::CURRENT_CHARA));
    player->setTimeScale(1.2f);
    player->restart("Lari", Loop::Forever);
    player->run(sineOut(moveBy(1, {headStart, 0})));

    playEffect("sfx/hantu_dracula2");
    chaser->setPosition(onFloor(*chaser, runningX - headStart));
    chaser->run(spawn(fadeIn(0.25f), sineOut(moveBy(1, {headStart, 10}))));

    runState = RUN_CHASE;
    fastLeg = false;
    runSpeed = 170;
    // Three steps of 30, 0.15 seconds apart, take the speed from 170 to 260. Input is released
    // after the last of them, and fastLeg shortens the waits for ghosts and ornaments from then
    // on.
    const Action quicken = sequence(delay(0.15f), call([this] { runSpeed += 30; }));
    run(sequence(repeat(3, quicken), call([this] {
                     fastLeg = true;
                     unfreeze();
                 })));
}

// The freeze set here is lifted by driftBack(), not at the landing. Until then chase.jumping stays
// true, so scanHurdles() lets the child pass over hurdles even while it is sliding back on the
// ground.
void HauntedRun::jump()
{
    onfreeze();
    chase.jumping = true;
    playEffect("sfx/toing2");
    player->setTimeScale(1);
    player->queue("Lompat", Loop::Once, 1);
    player->run(sequence(jumpBy(1, {jumpLength, 0}, 130), PlayEffect("sfx/ciut3"), call([this] {
                             player->setTimeScale(1.25f);
                             player->setName(landed);
                         })));
}

void HauntedRun::stepChase(float step)
{
    // Hurdles go on scrolling after the chase is won, because the slowdown waits for the last of
    // them to leave. slowDownAfterChase() changes the phase at once, so it is entered a single
    // time.
    scrollAway(hurdles, step, -150);
    if (hurdles.empty() && chase.chaseEndPhase == ChaserFallsBack)
        slowDownAfterChase();
    if (chase.chaseEndPhase != Chasing)
        return;
    if (player->name() == landed)
        driftBack(step);
    scanHurdles();
    awaitHurdle();
}

// The child slides back at half the speed of the floor, so the gain of a jump melts away
// gradually. Once it is behind its place it is put there, loses the landed name and may jump
// again.
void HauntedRun::driftBack(float step)
{
    const float place = inLayout(runningX + headStart, 0).x;
    if (player->x() < place) {
        player->setName("Idle");
        player->setX(place);
        chase.jumping = false;
        unfreeze();
    }
    player->shift({-step / 2, 0});
}

// Handles at most one hurdle per frame and skips those already knocked over. A hurdle 120 wide has
// a reach of 50: a child that isn't jumping hits it when less than 50 away, and the chaser hits it
// once he is past 40 in front of its centre. If both apply in one frame, the child's collision
// counts.
void HauntedRun::scanHurdles()
{
    for (Sprite* hurdle : hurdles) {
        const float reach = hurdle->boundingBox().width / 2 - 10;
        const bool runInto = !chase.jumping && std::abs(player->x() - hurdle->x()) < reach;
        const bool reachedByChaser = chaser->x() - 10 > hurdle->x() - reach;
        if (hurdle->tag() != Standing || !(runInto || reachedByChaser))
            continue;
        knockOver(*hurdle);
        if (runInto)
            stumble();
        else
            tripChaser();
        return;
    }
}

// Shared by both kinds of collision. The count has to drop before tripChaser() reads it, and the
// new tag keeps the hurdle from being hit again while it flies off. The chaser's tracks are
// cleared here because both callers give him a new animation next.
void HauntedRun::knockOver(Sprite& hurdle)
{
    --chase.standingHurdles;
    hurdle.setTag(KnockedOver);
    hurdle.run(
        sequence(skewTo(0.1f, {20, 0}), spawn(sineOut(moveBy(0.35f, {150, -50})), elasticOut(skewTo(0.75f, {})))));
    chaser->clearTracks();
    chaser->takeRestPose();
}

void HauntedRun::stumble()
{
    for (const char* sound : {"sfx/fail1", "sfx/crash", "sfx/hantu_dracula2"})
        playEffect(sound);
    playEffect(callingVoice(CustomVar::CURRENT_CHARA));
    // The hurdle that was hit is replaced by a further one, so stumbling lengthens the chase.
    ++chase.hurdlesToCome;

    // He may still be in the lunge of an earlier stumble. Stopping that and setting him at
    // runningX first makes the 80 forward and 80 back end where he belongs, instead of adding up.
    chaser->stopAllActions();
    chaser->setPosition(onFloor(*chaser, runningX));
    interruptChaser("Auto1", 1.25f);
    chaser->run(sequence(sineInOut(moveBy(0.5f, {80, 0})), delay(0.5f), sineInOut(moveBy(0.25f, {-80, 0}))));
    // Seven blinks of 0.2 seconds last 1.4 seconds and end on a fade in, so the child is left
    // visible.
    player->run(repeat(7, sequence(fadeOut(0.1f), fadeIn(0.1f))));
}

void HauntedRun::tripChaser()
{
    for (const char* sound : {"sfx/crash2", "sfx/cring3", "sfx/hantu_dracula1"})
        playEffect(sound);
    starBurst(*this, chaser->position());
    // knockOver() has already taken this hurdle off the count. Zero therefore means that no other
    // one is standing, and this trip ends the chase.
    if (chase.standingHurdles > 0)
        interruptChaser("Auto2", 1.5f);
    else
        winChase();
}

void HauntedRun::interruptChaser(const char* animation, float timeScale)
{
    chaser->setTimeScale(timeScale);
    chaser->play(animation);
    // The changed tempo belongs to the interruption alone, so it is reset when the queued run
    // begins and not when it is queued.
    chaser->queue("Lari", Loop::Forever).onStart([this] { chaser->setTimeScale(1); });
}

void HauntedRun::winChase()
{
    onfreeze();
    // From this phase on stepChase() does nothing but scroll the hurdles: no drifting back, no
    // collisions, no new hurdles.
    chase.chaseEndPhase = ChaserFallsBack;
    chaser->setTimeScale(1);
    chaser->play("Auto1", Loop::Forever);
    chaser->run(spawn(fadeOut(2), sineIn(moveBy(2, {-400, 0}))));

    // Nothing drifts back from now on, so the way home includes what the last jump has gained.
    const bool inTheAir = chase.jumping && player->name() != landed;
    // In mid-air the present x is no use, since the jump goes on moving the child; it will come
    // down 350 ahead. On the ground the lead is measured, for instance 320 when the child has slid
    // back 30 of its 50.
    const float lead = inTheAir ? headStart + jumpLength : player->x() - inLayout(runningX, 0).x;
    player->run(sequence(delay(0.25f), sineInOut(moveBy(2, {-lead, 0}))));
}

void HauntedRun::awaitHurdle()
{
    if (chase.hurdlesToCome <= 0)
        return;
    // After 200 frames of waiting, each further frame has one chance in three, so a hurdle follows
    // about three frames later on average but not at a fixed beat.
    if (chase.hurdleTimer < framesBetweenHurdles) {
        ++chase.hurdleTimer;
        return;
    }
    if (randomInt(1, 3) != 3)
        return;

    --chase.hurdlesToCome;
    ++chase.standingHurdles;
    chase.hurdleTimer = 0;
    // Runs from 1 to 6 and round again: 0 gives 1, 5 gives 6, and 6 gives 1.
    chase.hurdleNumber = chase.hurdleNumber % hurdlePictures + 1;
    Sprite* hurdle = add(pictures.sprite(format("Rintangan%d", chase.hurdleNumber)),
                         {.at = Vec2{entranceX, 40}, .z = 4, .anchor = Vec2{0.5f, 0.1f}, .tag = Standing});
    hurdle->run(forever(delay(1.5f), scaleTo(0.25f, {1.2f, 0.8f}), sineIn(scaleTo(0.25f, 1))));
    hurdles.emplace_back(hurdle);
}

void HauntedRun::slowDownAfterChase()
{
    runState = RUN_CRUISING;
    chase.chaseEndPhase = SlowingDown;
    // The timer still stands at its limit, and would let the next ghost in before this one is counted as beaten.
    obstacleTimer = 0;

    const auto slowTo = [this](float speed, float timeScale) {
        return sequence(delay(0.1f), call([this, speed, timeScale] {
                            runSpeed = speed;
                            player->setTimeScale(timeScale);
                        }));
    };
    // The win is announced last, when the new leg, its speed and the cleared chase are in place.
    // takeChallengeOutcome() reacts to that state and goes on to checkState().
    const Action handOver = call([this] {
        playEffect(pleasedVoice(CustomVar::CURRENT_CHARA));
        beginLeg();
        runSpeed = topSpeed();
        chase = {};
        runState = RUN_STOPPED;
        CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_WON;
    });
    run(sequence(slowTo(230, 1.2f), PlayEffect("sfx/cring3"),                                           //
                 slowTo(200, 1.15f), call([] { Convention::startTheme(2); }), PlayEffect("sfx/cheers"), //
                 slowTo(170, 1.1f), call([this] { playFootsteps("sfx/footstep", false); }),             //
                 delay(0.1f), handOver));
}

void HauntedRun::abandonChase()
{
    onfreeze();
    runState = RUN_CHASE_ABANDONED;
    chase = {};
    // A value that takeChallengeOutcome() ignores, so nothing happens to the ghost until the
    // blackout is over and handOver reports the challenge as left.
    CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_HANDLED;
    TolmiAudio::stop(footstepSound);

    const Action handOver = call([this] {
        CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_LEFT;
        runState = RUN_STOPPED;
    });
    // The runners are reset between the two fades, while the screen is covered, so their jump back
    // to the start isn't seen.
    Challenge::addBlackout(*this)->run(
        sequence(fadeIn(0.1f), call([this] { resetRunners(); }), fadeOut(0.1f), handOver, removeSelf()));
}

void HauntedRun::resetRunners()
{
    for (Skeleton* runner : {chaser, player}) {
        runner->stopAllActions();
        runner->setTimeScale(1);
    }
    chaser->setOpacity(0);
    chaser->setPosition(inLayout(offstage));
    // The blinking of stumble() may have been stopped halfway through a fade.
    player->setOpacity(255);
    player->restart("Idle", Loop::Forever);
    player->setPosition(onFloor(*player, runningX));

    // The exchange empties the member at once, while the temporary list keeps the sprites
    // referenced until the loop has detached them.
    for (Sprite* hurdle : std::exchange(hurdles, {}))
        hurdle->removeFromParent();
}

} // namespace fair
