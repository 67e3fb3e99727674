/*
 * Takes each fishing line through the states kept in its node's tag: cast, reel, landed and idle
 * again. cast() aims the hook and sets the first state; advanceLine() then has to be called again
 * and again, as each call moves the hook by one step. A fish under the aim is hidden and the
 * tackle's own hookedFish takes its place, so the visibility of that skeleton tells reelIn()
 * whether there is a catch.
 */
#include "scenes/rides/SceneLumbaLumba4_MancingIkan.h"

#include "library/TolmiAudio.h"
#include "scenes/common/Children.h"
#include "scenes/common/Effects.h"
#include "scenes/rides/Seaside.h"

#include <algorithm>

namespace fair {
namespace {

constexpr int castSteps = 30;
/// The tip dips while the hook is out, so even a level or a plumb cast has some way to come back on both axes.
constexpr float slowestReel = 1;
/// From a fish's position to its mouth.
constexpr float mouthReach = 50;
constexpr int catchPercent = 75;

float approach(float from, float to, float step)
{
    // The clamp ends on the goal instead of passing it: from 0 to 3 with step 5 gives 3, from 0 to
    // 100 gives 5. The step must not be negative, or the clamp's bounds would cross.
    return from + std::clamp(to - from, -step, step);
}

/// 1 for a fish that faces right, -1 for one that faces left.
float headingOf(const Node& fish)
{
    return fish.scale().x < 0 ? 1 : -1;
}

Action tiltRod(float angle)
{
    return backOut(rotateTo(0.25f, angle));
}

} // namespace

void SceneLumbaLumba4_MancingIkan::Tackle::moveHook(Vec2 goal)
{
    hookPos = {approach(hookPos.x, goal.x, hookStep.x), approach(hookPos.y, goal.y, hookStep.y)};
    line->clear();
    line->drawLine(tipPos, hookPos, 2, colours::white);
}

void SceneLumbaLumba4_MancingIkan::cast(Tackle& tackle, Vec2 aim)
{
    idleSinceCheck = false;
    playEffect("sfx/ciut2");
    playEffect("sfx/ulur");
    tackle.hookPos = tackle.tipPos;
    // A hook only falls: aimed at the sky, it flies level with the tip.
    tackle.targetPos = {aim.x, std::min(aim.y, tackle.tipPos.y)};
    const auto fish = std::ranges::find_if(
        fishList, [aim](const Ref<Skeleton>& one) { return one->isVisible() && one->boundingBox().contains(aim); });
    if (fish != fishList.end())
        hook(tackle, *fish->get());

    const Vec2 way = tackle.targetPos - tackle.hookPos;
    // Worked out after hook(), which may have replaced the target. Both axes get a thirtieth of
    // their way, so the hook flies straight: a way of (300, -150) gives steps of (10, 5), and
    // moveHook() supplies the signs.
    tackle.hookStep = Vec2{std::abs(way.x), std::abs(way.y)} / castSteps;
    tackle.rod->run(tiltRod(20));
    tackle.line->setTag(SENAR_CAST);
}

void SceneLumbaLumba4_MancingIkan::hook(Tackle& tackle, Skeleton& fish)
{
    tackle.targetPos = fish.position() + Vec2{mouthReach * headingOf(fish), 0};
    tackle.hookedFish->restart(fish.name(), Loop::Forever);
    add(tackle.hookedFish, {.at = fish.position(),
                            .z = 6,
                            .scale = fish.scale(),
                            .rotation = 0,
                            .visible = true,
                            .tag = Undecided,
                            .name = fish.name()});
    fish.stopAllActions();
    fish.setVisible(false);
}

void SceneLumbaLumba4_MancingIkan::advanceLine(Tackle& tackle)
{
    switch (tackle.line->tag()) {
    case SENAR_CAST:
        tackle.line->setVisible(true);
        tackle.moveHook(tackle.targetPos);
        // With steps of (5, 3) this already holds after 29 of the 30 steps, 5.8 units short of the
        // target.
        if (distance(tackle.hookPos, tackle.targetPos) <= 10) {
            tackle.hookStep = {std::max(tackle.hookStep.x, slowestReel), std::max(tackle.hookStep.y, slowestReel)};
            tackle.line->setTag(SENAR_REEL);
        }
        break;
    case SENAR_REEL: reelIn(tackle); break;
    case SENAR_LANDED:
        // The line stays landed for as long as the catch or the escape plays, so this tag keeps
        // later calls from drawing lots and starting the timelines again.
        if (tackle.hookedFish->tag() == Decided)
            break;
        tackle.hookedFish->setTag(Decided);
        tackle.line->setVisible(false);
        tackle.rod->run(tiltRod(0));
        if (randomInt(1, 100) <= catchPercent)
            swingIntoBucket(tackle);
        else
            letEscape(tackle);
        break;
    }
}

void SceneLumbaLumba4_MancingIkan::reelIn(Tackle& tackle)
{
    tackle.moveHook(tackle.tipPos);
    Skeleton& fish = *tackle.hookedFish.get();
    if (fish.isVisible()) {
        fish.setPosition(tackle.hookPos);
        // hook() resets the rotation to 0, and the angle is taken while it is still 0. With the
        // hook straight below the tip, atan2 gives -90 degrees: a fish that faces left turns to
        // 90, one that faces right to -90.
        if (fish.rotation() == 0) {
            const Vec2 slack = tackle.hookPos - tackle.tipPos;
            fish.setRotation((headingOf(fish) > 0 ? -180 : 0) - degrees(std::atan2(slack.y, slack.x)));
        }
    }

    if (distance(tackle.hookPos, tackle.tipPos) > 20)
        return;
    // An empty hook keeps the reel state until the rod is back, so later calls come here too.
    // Counting the rod's actions keeps them from starting the tilt afresh before it can set the
    // line to idle.
    if (fish.isVisible())
        tackle.line->setTag(SENAR_LANDED);
    else if (tackle.rod->actionCount() == 0)
        tackle.rod->run(sequence(tiltRod(0), call([&tackle] { tackle.line->setTag(SENAR_IDLE); })));
}

void SceneLumbaLumba4_MancingIkan::stirWater()
{
    const float surface = frontWater[0]->boundingBox().top();
    for (const Tackle& tackle : tackles) {
        tackle.hookBubbles->setRate(tackle.isHookOut() && tackle.hookPos.y < surface ? 100 : 0);
        tackle.hookBubbles->setPosition(tackle.hookPos);
    }

    const auto crossing = std::ranges::find_if(
        tackles, [surface](const Tackle& one) { return one.isHookOut() && std::abs(one.hookPos.y - surface) < 5; });
    if (crossing == tackles.end())
        return;
    const bool reeling = std::ranges::any_of(tackles, [](const Tackle& one) { return one.line->tag() == SENAR_REEL; });
    playEffect(reeling ? "sfx/water_splash" : "sfx/water_drop");
    add(seaside::makeSplash(), {.at = crossing->hookPos - Vec2{0, 30}, .z = 10, .scale = 0})
        ->run(sequence(scaleTo(0.1f, 0.75f), fadeOut(0.25f), removeSelf()));
}

void SceneLumbaLumba4_MancingIkan::swingIntoBucket(Tackle& tackle)
{
    playEffect("sfx/rolling");
    playEffect(pleasedVoice(tackle.character));
    tackle.angler->play("Senang", Loop::Once, 1);

    const bool left = &tackle == &tackles[0];
    tackle.hookedFish->setZ(4);
    // The fish is hidden before the line goes idle, because reelIn() would take a visible fish for
    // a catch on the next cast.
    tackle.hookedFish->run(sequence(spawn(jumpTo(1, bucket->position() + Vec2{left ? 20 : 0, 100}, 200),
                                          sineOut(scaleBy(1, 0.65f)), rotateTo(1, left ? 90 : -90)),
                                    hide(), call([this, &tackle] {
                                        showPartEmber();
                                        caughtFish.push_back(tackle.hookedFish->name());
                                        tackle.line->setTag(SENAR_IDLE);
                                    })));
}

void SceneLumbaLumba4_MancingIkan::showPartEmber()
{
    playEffect("sfx/drop_wood");
    playEffect("sfx/cring3");
    starBurst(*this, bucket->position() + Vec2{0, 50}, 6,
              {.duration = 0.25f, .spread = {10, 30}, .life = {0.5, 0.75}, .speed = {150, 100}, .gravity = {0, 300}});
    bucket->run(sequence(rotateTo(0.1f, 10), rotateTo(0.1f, -7), rotateTo(0.1f, 4), elasticOut(rotateTo(0.5f, 0))));
}

void SceneLumbaLumba4_MancingIkan::letEscape(Tackle& tackle)
{
    playEffect("sfx/fail2");
    playEffect(callingVoice(tackle.character));
    tackle.angler->play("Dadah", Loop::Once, 1);

    Skeleton& fish = *tackle.hookedFish.get();
    const float heading = headingOf(fish);
    const float depth = frontWater[0]->height() - 100;
    // Heading 1 ends at 1.25 widths and heading -1 at -0.25, so the fish leaves the screen on the
    // side that it faces before it is hidden.
    fish.run(sequence(spawn(rotateBy(0.25f, 90 * heading), jumpTo(0.5f, {fish.x() + 150 * heading, depth}, 160)),
                      spawn(rotateTo(0.25f, 0), moveTo(1.5f, {width() * (0.5f + 0.75f * heading), depth})), hide(),
                      call([&tackle] { tackle.line->setTag(SENAR_IDLE); })));
}

} // namespace fair
