// The ghosts: how they come, how they take a tap, and how four of them lead into a challenge.

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Effects.h"
#include "scenes/hauntedhouse/SceneRumahHantu3_DidalamRumahHantu.h"
#include "scenes/hauntedhouse/SceneRumahHantu4_Kuntilanak.h"
#include "scenes/hauntedhouse/SceneRumahHantu5_ButoIjo.h"
#include "scenes/hauntedhouse/SceneRumahHantu7_Tengkorak.h"

#include <algorithm>

namespace fair {
namespace {

using HauntedRun = SceneRumahHantu3_DidalamRumahHantu;

constexpr float floorY = 46;
/// Where a ghost lands, in the layout area.
constexpr float landingX = 900;
// Taps one to three tickle, and the fourth defeats.
constexpr int ticklesBeforeDefeat = 3;

/// A ghost that grows towards the child and gives way to a screen of its own.
struct PushedChallenge {
    std::string_view ghost;
    /// Null when it only grows.
    const char* animation;
    // The scale reached while fading out. Tengkorak enters at 0.15 and grows to 0.75, five times
    // its size.
    float grownScale;
    Scene* (*scene)();
};

// A challenge ghost that isn't listed here, such as DrakulaBiasa, leads to the chase inside the
// house instead of a pushed scene.
constexpr PushedChallenge pushedChallenges[] = {
    {"HantuGulingIjo", nullptr, 2, SceneRumahHantu5_ButoIjo::scene},
    {"MbakKunti", "Klik2", 1, SceneRumahHantu4_Kuntilanak::scene},
    {"Tengkorak", "Klik1", 0.75f, SceneRumahHantu7_Tengkorak::scene},
};

Action loomAndVanish(float seconds, float scale)
{
    return spawn(sineIn(scaleTo(seconds, scale)), fadeOut(seconds));
}

} // namespace

const std::array<HauntedRun::HALANGAN_DATA, 9> HauntedRun::obstacleTypes{{
    // skeleton, appearance, taps, sounds, challenge, scale, lift
    {"Api", "Idle", "TapKecil", "sfx/hantu_banaspati", false, 1, 0},
    {"Badut", "Muncul", "TapMasuk", "sfx/hantu_badut", false, 1, 144},
    {"DrakulaBiasa", "Idle", "Idle", "sfx/hantu_dracula", true, 1, 0},
    {"HantuGulingIjo", "Idle", "Idle", "sfx/hantu_buto_ijo", true, 1, 100},
    {"Jombie", "Muncul", "TapMasuk", "sfx/hantu_jombie", false, 1, 100},
    {"LabaLaba", "Idle", "Klik", "sfx/hantu_laba", false, 1, 0},
    {"MbakKunti", "Idle", "Idle", "sfx/hantu_kunti", true, 0.3f, 0},
    {"Mumi", "Muncul", "TapTarik", "sfx/hantu_mumi", false, 1, 0},
    {"Tengkorak", "Idle", "Idle", "sfx/hantu_tengkorak", true, 0.15f, 0},
}};

// The timer stops at its limit and isn't reset here; a ghost enters as soon as none is left on the
// stage. Hints are offered on frames 350 to 448 of the wait. On a fast leg the last frame counted
// is 349, so no hint comes there.
void HauntedRun::awaitGhost()
{
    if (obstacleTimer >= (fastLeg ? 350 : 705)) {
        if (obstacles.empty())
            spawnGhost();
        return;
    }
    const int frame = obstacleTimer++;
    if (frame >= 350 && frame <= 448)
        hint.offer(*this, format("sfx/narasi_rumah_hantu%d", randomInt(3, 4)));
}

// Draws evenly among the nine types and draws again when a challenge comes up after the allowance
// is spent. The exchange runs only for a challenge, so an ordinary ghost doesn't use the allowance
// up. The loop can end because five of the types are no challenge.
const HauntedRun::HALANGAN_DATA& HauntedRun::drawGhostType()
{
    for (;;) {
        const HALANGAN_DATA& type = obstacleTypes[randomInt(0, static_cast<int>(obstacleTypes.size()) - 1)];
        if (!type.isChallenge || std::exchange(oneChallengeLeft, false))
            return type;
    }
}

void HauntedRun::spawnGhost()
{
    logLine("timeToObstacle : %d", obstacleTimer);
    const HALANGAN_DATA& type = drawGhostType();
    // Added invisible at the entrance. jumpIn() or dropIn() puts it at its starting point first
    // and shows it then.
    Skeleton* skeleton = add(TolmiRes::createSkeletonByDataName(std::string(type.skeletonName)),
                             {.at = Vec2{entranceX, floorY}, .z = 10, .scale = type.spawnScale, .visible = false});
    obstacles.push_back({.data = type, .skeleton = skeleton});

    hint.cutOff();
    TolmiAudio::stop(narrationSound);
    narrationSound = playEffect("sfx/narasi_rumah_hantu2");
    // The wait runs on the house, where a tap on the ghost can cancel it and nothing else.
    background1->after(2.25f, [this] { narrationSound = playEffect("sfx/narasi_rumah_hantu2_add"); });

    // The ghost has to be in the list already, since both entrances read it from there. The lambda
    // may hold `type` by reference because it refers to an entry of the static table, not to the
    // list, which can move its elements.
    skeleton->run(sequence(type.hangsOnThread() ? dropIn(obstacles.back()) : jumpIn(obstacles.back()),
                           PlayEffect(type.voice(1)),
                           call([skeleton, &type] { playThenLoop(*skeleton, type.appearAnimation); })));
    // Without this state beginChallenge() would ignore the tap.
    CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_READY;
    ++ghostCount;
}

Action HauntedRun::jumpIn(const HALANGAN& ghost)
{
    // The height of the ghost's centre above the floor line. A skeleton 300 high with a lift of
    // 144 comes to 150 + 144 + 46 = 340.
    const float y = heightOf(*ghost.skeleton) / 2 + ghost.data.lift + floorY;
    return sequence(PlayEffect("sfx/ciut1"), delay(0.15f), place({entranceX, y}), show(),
                    jumpTo(0.25f, inLayout(landingX, y), 50));
}

Action HauntedRun::dropIn(const HALANGAN& spider)
{
    const Vec2 landing = inLayout(landingX, heightOf(*spider.skeleton) / 2 + 146);
    // The same drop is given to the spider and to its thread, so the two come down together from
    // 800 above the landing point.
    const Action drop = sequence(place(landing + Vec2{0, 800}), show(), sineOut(moveTo(0.5f, landing)));
    const Action spinThread = call([this, drop] {
        // defeat() leaves the thread faded out, so a later spider has to make it opaque again
        // before it stretches.
        spiderThread->setOpacity(255);
        spiderThread->setScaleY(0);
        spiderThread->run(spawn(drop, sineOut(scaleTo(0.5f, 1.75f))));
    });
    return sequence(delay(0.15f), spinThread, drop);
}

// A ghost moves with the house only while it has no action running; its entrance, a tickle or its
// collapse hold it in place. Opacity 0 counts as gone, just like leaving at the left. Such ghosts
// are detached inside the loop and erased after it, so the list doesn't change while it is being
// walked.
void HauntedRun::moveGhosts(float step)
{
    for (const HALANGAN& ghost : obstacles) {
        if (ghost.skeleton->actionCount() == 0) {
            ghost.skeleton->shift({-step, 0});
            if (ghost.data.hangsOnThread())
                spiderThread->setPosition(ghost.skeleton->position());
        }
        if (ghost.skeleton->x() < -200 || ghost.skeleton->opacity() == 0)
            ghost.skeleton->removeFromParent();
    }
    std::erase_if(obstacles, [](const HALANGAN& ghost) { return !ghost.skeleton->parent(); });
}

// A tap that hits no ghost has no effect at all. A hit first cancels the narration, including the
// second line still waiting on background1.
void HauntedRun::tapGhost(Vec2 finger)
{
    const auto ghost = std::ranges::find_if(
        obstacles, [finger](const HALANGAN& each) { return each.skeleton->boundingBox().contains(finger); });
    if (ghost == obstacles.end())
        return;
    background1->stopAllActions();
    TolmiAudio::stop(narrationSound);
    starBurst(*this, finger);
    if (ghost->data.isChallenge) {
        beginChallenge(static_cast<int>(ghost - obstacles.begin()));
        return;
    }

    onfreeze();
    if (ghost->tapCount < ticklesBeforeDefeat)
        tickle(*ghost);
    else
        defeat(*ghost);
    playEffect("sfx/cring1");
}

void HauntedRun::tickle(HALANGAN& ghost)
{
    playEffect("sfx/toing1");
    Skeleton* skeleton = ghost.skeleton;
    // The count is raised before it is used: the first tap on Api plays TapKecil1, the third
    // TapKecil3.
    const std::string reaction = format("%s%d", ghost.data.tapAnimation, ++ghost.tapCount);
    // The animation changes at the moment of full transparency, which hides the cut. Skeleton and
    // name are captured by value, so the action doesn't depend on the list entry.
    skeleton->run(sequence(fadeOut(0.15f), call([skeleton, reaction] { skeleton->restart(reaction, Loop::Forever); }),
                           fadeIn(0.15f)));
    if (ghost.data.hangsOnThread())
        spiderThread->run(sequence(fadeOut(0.1f), fadeIn(0.2f)));
    // Longer than the 0.3 seconds of fading, so the next tap can't land in the middle of the swap.
    after(0.5f, [this] { unfreeze(); });
}

// Input stays frozen here; checkState() takes over after the fade.
void HauntedRun::defeat(const HALANGAN& ghost)
{
    playEffect("sfx/fail1");
    playEffect(ghost.data.voice(2));
    playEffect(pleasedVoice(CustomVar::CURRENT_CHARA));
    ghost.skeleton->restart("Dead");

    Action collapse = sequence(delay(1.5f), PlayEffect("sfx/crash"));
    if (ghost.data.hangsOnThread()) {
        spiderThread->run(sequence(delay(1.5f), fadeOut(0.2f)));
        // The fall, the small hop and the pause also add up to 1.5 seconds, so the spider begins
        // to fade together with its thread.
        collapse = sequence(moveBy(0.25f, {0, -100}), jumpBy(0.25f, {}, 0.15f), PlayEffect("sfx/crash"), delay(1));
    }
    ghost.skeleton->run(sequence(collapse, fadeOut(0.25f), call([this] { checkState(); })));
}

// The state check lets one tap through and turns away the others until the challenge has been
// left. Index and scale are kept because the ghost now grows and fades, and takeChallengeOutcome()
// must find it and undo that.
void HauntedRun::beginChallenge(int index)
{
    if (CustomVar::CHALLENGE_STATE != CustomVar::CHALLENGE_READY)
        return;
    const HALANGAN& ghost = obstacles[index];
    onfreeze();
    challengeIndex = index;
    challengeScale = ghost.skeleton->scale().x;
    CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_RUNNING;
    playEffect("sfx/crash");
    playEffect(ghost.data.voice(2));

    const auto* pushed = std::ranges::find(pushedChallenges, ghost.data.skeletonName, &PushedChallenge::ghost);
    if (pushed == std::end(pushedChallenges)) {
        playEffect("sfx/narasi_rumah_hantu7");
        ghost.skeleton->run(sequence(loomAndVanish(1, 2), call([this] { startChase(); })));
        return;
    }
    if (pushed->animation)
        playThenLoop(*ghost.skeleton, pushed->animation);
    ghost.skeleton->run(sequence(loomAndVanish(0.5f, pushed->grownScale),
                                 call([pushed] { director().pushScene(pushed->scene(), Transition::fade()); })));
}

// Both branches overwrite the state they react to, so an outcome is handled once however often
// this is called. After a win the run goes on through checkState(). After leaving, the same ghost
// returns and can be tapped again.
void HauntedRun::takeChallengeOutcome()
{
    if (CustomVar::CHALLENGE_STATE == CustomVar::CHALLENGE_WON) {
        Convention::startTheme(2);
        CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_HANDLED;
        checkState();
    } else if (CustomVar::CHALLENGE_STATE == CustomVar::CHALLENGE_LEFT) {
        Convention::startTheme(2);
        CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_READY;
        // challengeIndex is a position in the list, so the ghost must have stayed in its place
        // there during the challenge; at() throws if the index is out of range.
        Skeleton* ghost = obstacles.at(challengeIndex).skeleton;
        ghost->setScale(challengeScale);
        ghost->setOpacity(255);
        unfreeze();
    }
}

} // namespace fair
