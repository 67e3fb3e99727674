/*
 * Runs the fishing itself, frame by frame and by timed steps. While the rod is held, update looks
 * for a snapping fish under the hook; a bite swaps the hook for a hanging fish, and releasing the
 * rod over the basket drops it there. checkFish then hands the rod back with a faster pond, or
 * ends the visit after the last fish. The countdown runs alongside from the first grip, and both
 * ends meet in showResult. The rod's tag and `phase` together decide which step may follow.
 */
#include "scenes/booths/SceneTangkapIkan1_MemancingIkan.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

constexpr float fishingSeconds = 120;
/// Percentages of the timer: it flashes, it ticks, and the time is up with only its clock still filled.
constexpr float flashBelow = 30;
// From 96.5 down to 19 in 120 seconds, the timer passes 30 after about 103 seconds and 20 after
// about 118.5.
constexpr float tickBelow = 20;
constexpr float emptyTimer = 19;

constexpr Vec2 rodAtRest{895, 134};
constexpr Vec2 rodAtBasket{1086, 45};
constexpr Colour lineColour{228, 212, 152};

void bubbleBurst(Node& parent, Vec2 at)
{
    playEffect("sfx/bubble_bloop");
    ParticleSystem* bubbles = starBurst(parent, at, 6);
    bubbles->setScale(1);
    TolmiRes::setParticleTexture(bubbles, "particles/Gelembung.png", true);
}

} // namespace

void SceneTangkapIkan1_MemancingIkan::update(float seconds)
{
    // The physics moves first, so that the line and the hanging fish are placed by this frame's
    // positions.
    physics.step(seconds);
    if (!tickStarted && timerFill->percentage() < tickBelow) {
        tickStarted = true;
        playEffect("sfx/timetick", true);
    }
    if (phase == Fishing && rod->tag() == Held)
        checkBite();

    fishingLine->clear();
    fishingLine->drawSegment(rodTipBody->position(), hookBody->position(), 1.5f, lineColour);
    pond->setRotation(pond->rotation() + pondSpeed * seconds);
    // Hook and hanging fish replace each other: bite and dropFish only switch the hook, and the
    // fish follows from here.
    hangingFish->setVisible(!hook->isVisible());
    hangingFish->setPosition(hook->position() + hangOffset);
}

void SceneTangkapIkan1_MemancingIkan::aniIkan(int index)
{
    IKAN_DATA& fish = pondFish[index];
    float untilNextStep = 2;
    switch (fish.mouthState) {
    case Shut:
        fish.mouthState = Gasping;
        fish.skeleton->restart("Idle");
        break;
    case Gasping:
        fish.mouthState = Snapping;
        fish.skeleton->restart("Idle");
        fish.skeleton->queue("MulutTertutup", Loop::Forever);
        // The snap lasts a quarter of a second in a cycle of 3 + 2 = 5 seconds. A fish caught in
        // that time must stay Caught, so the state is tested again before the mouth shuts.
        after(0.25f, [&fish] {
            if (fish.mouthState == Snapping)
                fish.mouthState = Shut;
        });
        untilNextStep = 3;
        break;
    case Snapping: break;
    // A caught fish schedules no further step, which ends its cycle.
    case Caught: return;
    }
    after(untilNextStep, [this, index] { aniIkan(index); });
}

void SceneTangkapIkan1_MemancingIkan::pickRod(Vec2 finger)
{
    if (rod->tag() != Ready || !rod->boundingBox().contains(finger))
        return;
    onfreeze();
    playEffect("sfx/ciut3");
    rod->setTag(Held);
    squash(*rod, 0.25f);
    grabOffset = rod->position() - finger;
    if (timerBar->tag() == NotStarted)
        startTimer();
}

void SceneTangkapIkan1_MemancingIkan::moveRod(Vec2 finger)
{
    const Vec2 to = finger + grabOffset;
    // Each axis is tested alone, so a rod stopped at one border still slides along it. A point
    // outside is ignored, not clamped: the rod keeps its last accepted value.
    if (to.x > inLayout(100, 0).x && to.x < inLayout(1074, 0).x)
        rod->setX(to.x);
    if (to.y > -50 && to.y < 768)
        rod->setY(to.y);
}

void SceneTangkapIkan1_MemancingIkan::releaseRod()
{
    // The rod's own position must lie over the basket, not the hook's. Anywhere else the rod stays
    // where it was let go and can be picked up again, with its fish if it has one.
    if (phase != FishOnHook || !basket->boundingBox().contains(rod->position())) {
        rod->setTag(Ready);
        unfreeze();
        return;
    }
    playEffect("sfx/ciut2");
    rod->setTag(Done);
    rod->run(sequence(moveTo(0.25f, inLayout(rodAtBasket)), delay(0.25f), call([this] { dropFish(); }), delay(0.5f),
                      moveTo(0.25f, inLayout(rodAtRest)), call([this] { checkFish(); })));
}

void SceneTangkapIkan1_MemancingIkan::startTimer()
{
    timerBar->setTag(Running);
    timerFill->every(1, [this] { pulseTimer(); });
    timerFill->run(sequence(progressFromTo(fishingSeconds, fullTimer, emptyTimer), call([this] { showResult(); })));
}

void SceneTangkapIkan1_MemancingIkan::pulseTimer()
{
    // Squash and spring back take 0.25 + 0.75 seconds, which just fills the second until the next
    // pulse. The flash below lasts as long.
    timerBar->run(sequence(scaleTo(0.25f, {1.1f, 0.9f}), elasticOut(scaleTo(0.75f, 1))));
    if (timerFill->percentage() >= flashBelow)
        return;
    const Action flash = sequence(tintTo(0.5f, {255, 0, 0}), tintTo(0.5f, colours::white));
    timerBar->run(flash);
    timerFill->run(flash);
}

void SceneTangkapIkan1_MemancingIkan::checkBite()
{
    const auto biter = std::ranges::find_if(pondFish, [this](const IKAN_DATA& fish) {
        // The pond turns, so the hole's place is asked for in world coordinates on every check.
        return fish.mouthState == Snapping &&
               Rect::around(fish.hole->worldPosition(), fish.hole->size()).contains(hook->position());
    });
    if (biter != pondFish.end())
        bite(static_cast<int>(biter - pondFish.begin()));
}

void SceneTangkapIkan1_MemancingIkan::bite(int index)
{
    IKAN_DATA& fish = pondFish[index];
    // Leaving the Fishing phase stops checkBite from finding a second fish and makes the rod
    // ignore the finger during the jerk.
    phase = Biting;
    rod->setTag(Done);
    fish.mouthState = Caught;
    hookedFish = index;
    hangOffset = {0, fish.design == 2 ? -44 : -38};
    playEffect("sfx/water_splash");
    playEffect("sfx/baby_bite");

    TolmiRes::initSkeletonByDataName(hangingFish, fishFigure(fish.design));
    hangingFish->play("MulutTertutup", Loop::Forever);
    hangingFish->setScale(1.3f);
    // The fish in the pond grows to 1.3 in 0.1 seconds and the hook then disappears. The hanging
    // fish waits just as long at 1.3, so the change from one to the other does not show.
    hangingFish->run(sequence(delay(0.1f), scaleTo(0.1f, 1)));
    fish.skeleton->run(sequence(scaleTo(0.1f, 1.3f), call([this] { hook->setVisible(false); }), hide()));

    // The rod is held again even if the finger was lifted during the bite. As resume also lifts
    // the freeze, the next touch can then move it on, with the old grabOffset.
    const Action holdOn = call([this] {
        rod->setTag(Held);
        resume(FishOnHook);
    });
    // Down 20 and up 20 again, so the rod still fits the finger's grabOffset afterwards.
    rod->run(sequence(moveBy(0.1f, {0, -20}), call([this] { bubbleBurst(*this, hook->position()); }),
                      moveBy(0.15f, {0, 20}), holdOn));
}

void SceneTangkapIkan1_MemancingIkan::dropFish()
{
    hook->setVisible(true);
    playEffect("sfx/touch");
    Sprite* fish = add(pictures.sprite(format("IkanTangkapan%d", pondFish[hookedFish].design)),
                       {.at = hook->position(), .rotation = static_cast<float>(randomInt(0, 359))});
    const int dx = randomInt(-20, 20);
    const int dy = randomInt(-40, 20);
    // The hook may still be swinging out over the rim, so the fish falls to where the hook would hang at rest.
    const Vec2 inBasket = rodTipBody->position() + Vec2{dx, dy - lineLength};
    fish->run(sequence(spawn(moveTo(0.25f, inBasket), scaleTo(0.25f, 0.8f)), PlayEffect("sfx/crash2"),
                       skewTo(0.1f, {2, -2}), backOut(skewTo(0.25f, {0, 0}))));
    landedFish.push_back(fish);

    playEffect("sfx/cring1");
    starBurst(*this, hook->position(), 0);
}

void SceneTangkapIkan1_MemancingIkan::checkFish()
{
    if (std::ssize(landedFish) < fishCount) {
        // The pond starts at 2 degrees a second and gains 3 with each fish, so the seventh is
        // caught at 2 + 6 * 3 = 20.
        pondSpeed += 3;
        rod->setTag(Ready);
        resume(Fishing);
        return;
    }
    for (Node* part : std::initializer_list<Node*>{timerBar, timerFill}) {
        // Stopping the actions also stops the countdown, and a pulse cut off halfway would leave
        // the bar squashed or red, so size and colour are set back.
        part->stopAllActions();
        part->setScale(1);
        part->setColour(colours::white);
    }
    phase = Result;
    after(0.5f, [this] { showResult(); });
}

void SceneTangkapIkan1_MemancingIkan::showResult()
{
    if (timerBar->tag() == Over)
        return;
    timerBar->setTag(Over);
    exitTarget = Finished;
    phase = Result;
    Convention::showResult(*this, 2);
}

} // namespace fair
