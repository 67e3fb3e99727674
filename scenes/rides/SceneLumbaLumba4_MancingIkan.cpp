/*
 * Runs the fishing game: it builds two anglers with their tackle, keeps the sea moving and
 * stocked, and times the round. `update` scrolls the water and advances the lines each frame,
 * while slower periodic checks add fish, clear them away and make idle anglers fidget. The first
 * touch starts the clock; when it runs out, `timeUp` halts the lines and the catch is handed to
 * the next scene. Closing stops the checks before it removes the fish.
 */
#include "scenes/rides/SceneLumbaLumba4_MancingIkan.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/common/PictureFolder.h"
#include "scenes/common/Riders.h"
#include "scenes/rides/SceneLumbaLumba5_Atraksi.h"
#include "scenes/rides/Seaside.h"

namespace fair {
namespace {

using namespace seaside;

// Also the folder that `pictures` loads the background, bucket, rods and water from.
constexpr PictureFolder pictures{"SceneLumbaLumba4_MancingIkan"};
constexpr const char* fishData = "IkanMakananLumbaLumba";
// Hidden fish count towards this limit until `clearIkan` drops them.
constexpr std::size_t mostFish = 20;
constexpr float waterSpeed = 100;
// The distance between the two copies of each water band, and the length that `scrollBand` is
// given.
constexpr float waterLength = 1366;

struct FishingSpot {
    Vec2 angler;
    Vec2 rod;
    Vec2 tip;
};

// Left, then right, in the same order as `tackles`, since `buildTackle` uses one index for both.
constexpr FishingSpot spots[] = {{{207, 446}, {263, 436}, {329, 458}}, {{401, 446}, {473, 437}, {539, 456}}};

} // namespace

Scene* SceneLumbaLumba4_MancingIkan::scene()
{
    return Convention::sceneOf(make<SceneLumbaLumba4_MancingIkan>());
}

SceneLumbaLumba4_MancingIkan::SceneLumbaLumba4_MancingIkan()
{
    Convention::announce("SceneLumbaLumba4_MancingIkan", Banner::Shown);
    // Comes before `buildTackle`, which creates skeletons from this data. `afterClosing` unloads
    // it.
    TolmiRes::preloadSkeletonData(fishData);

    pictures.addTo(*this, "BGMancingIkanLumba", {512, 384});
    addGulls(*this, "SceneLumbaLumba4_MancingIkan/");
    bucket = pictures.addTo(*this, "Ember", {732, 446}, 5);
    GlobalVar::setAnchor(bucket, {0.5f, 0});
    const std::vector<int> characters = riders(2);
    for (const int i : {0, 1}) {
        buildTackle(i, characters[i]);
        // The second copy lies on the side the water comes from. The front band moves left, so its
        // copies start at 512 and 1878; the pool moves right, so its copies start at 512 and -854.
        frontWater[i] =
            add(pictures.sprite("AirLoop"), {.at = Vec2{512 + waterLength * i, inLayout(0, 180).y}, .z = 9});
        pool[i] = pictures.addTo(*this, "Kolam", {512 - waterLength * i, 206}, 4);
    }
    hintPointer =
        add(makeHintPointer(), {.at = inLayout(512, 180), .z = 10, .opacity = 0, .visible = true, .tag = Ready});
    hintPointer->run(tapping(0.95f));
    timer = add(make<RideTimer>(), 10);
    Convention::addBackButton(*this, 20);

    startUpdates();
    // The ids are kept so that `playClosing` can stop these checks.
    periodicChecks = {every(0.5f, [this] { generateIkan(0.5f); }), every(5, [this] { clearIkan(5); }),
                      every(15, [this] { checkIdling(15); })};
    playOpening();
}

void SceneLumbaLumba4_MancingIkan::buildTackle(int side, int character)
{
    const FishingSpot& spot = spots[side];
    Tackle& tackle = tackles[side];
    tackle.character = character;
    // Mirrored, the children look along their rods.
    tackle.angler = add(createChild(character), {.at = inLayout(spot.angler), .scale = Scale{-0.45f, 0.45f}});
    // The right child starts a little later, so the two don't move in step.
    tackle.angler->after(side == 0 ? 0 : randomBetween(0.25f, 1),
                         [angler = tackle.angler] { angler->play("Idle", Loop::Forever); });

    tackle.rod = pictures.addTo(*this, "Pancing.", spot.rod);
    tackle.tipPos = inLayout(spot.tip);
    // As a child of the rod, the marker moves with it, and `update` reads the tip's position back
    // from it.
    tackle.tipMarker = tackle.rod->add(make<Node>(), {.at = tackle.rod->toLocal(tackle.tipPos)});
    tackle.hookedFish = add(TolmiRes::createSkeletonByDataName(fishData), {.z = 5, .visible = false});
    tackle.line = add(make<DrawNode>(), {.z = 5, .tag = SENAR_IDLE});
    tackle.hookBubbles =
        add(makeBubbles({.rate = 0, .spread = {50, 30}, .life = {0.25, 0.25}, .speed = {150, 100}, .alphaVariance = 1}),
            {.z = 6, .rotation = 180});
}

void SceneLumbaLumba4_MancingIkan::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    playEffect("sfx/water_stream", true);
    playEffect("sfx/narasi_lumba_lumba2");
    backButton->run(popIn(0.25f));
    hintPointer->run(sequence(delay(0.25f), fadeIn(0.5f)));
    after(0.75f, [this] { afterOpening(); });
}

bool SceneLumbaLumba4_MancingIkan::touchBegan(const Touch& touch)
{
    // A touch exactly in the middle belongs to the left angler. A line that is already out ignores
    // the touch.
    Tackle& tackle = tackles[touch.location.x <= windowCentre().x ? 0 : 1];
    if (tackle.line->tag() == SENAR_IDLE)
        cast(tackle, touch.location);

    // The tag lets the first touch alone remove the hint and start the clock, which begins to run
    // after the timer has popped in.
    if (hintPointer->tag() == Ready) {
        hintPointer->setTag(Done);
        hintPointer->stopAllActions();
        hintPointer->run(fadeOut(0.25f));
        timer->run(sequence(popIn(), call([this] { startTimer(); })));
    }
    return true;
}

void SceneLumbaLumba4_MancingIkan::update(float seconds)
{
    scrollBand(*frontWater[0], *frontWater[1], waterLength, -waterSpeed * seconds);
    // The pool drifts the other way at 80 units a second, slower than the 100 of the front water.
    scrollBand(*pool[0], *pool[1], waterLength, 0.8f * waterSpeed * seconds);
    // Refreshed before the lines advance, so that they start from where the tips are in this
    // frame.
    for (Tackle& tackle : tackles)
        tackle.tipPos = tackle.tipMarker->worldPosition();
    // On average about one frame in thirty releases a bubble.
    if (randomInt(0, 30) == 9)
        releaseBubble();
    // The exchange sets the flag and returns its old value, so the looping tick is started once
    // and not on each frame.
    if (timer->percentage() < 10 && !std::exchange(tickPlaying, true))
        playEffect("sfx/timetick", true);

    // The water, bubbles and ticking go on while the scene is frozen or the time is up; the lines
    // stand still.
    if (frozen || timeUp)
        return;
    for (Tackle& tackle : tackles)
        advanceLine(tackle);
    stirWater();
}

void SceneLumbaLumba4_MancingIkan::releaseBubble()
{
    playEffect("sfx/bubble");
    const Vec2 source{randomBetween(10, width() - 10), 0};
    const Action left = moveBy(0.25f, {-10, 25});
    const Action right = moveBy(0.25f, {10, 25});
    // Left, right, right, left brings the bubble back to its column while it rises 100, so three
    // rounds lift it 300 in 3 s before it fades.
    add(TolmiRes::createSprite("particles/Gelembung.png", true),
        {.at = source, .z = 6, .scale = randomBetween(0.25f, 1)})
        ->run(sequence(repeat(3, sequence(left, right, right, left)), spawn(moveBy(0.25f, {10, 10}), fadeOut(0.25f)),
                       removeSelf()));
}

void SceneLumbaLumba4_MancingIkan::generateIkan(float)
{
    if (fishList.size() >= mostFish)
        return;
    const int type = randomInt(1, fishTypes);
    const float heading = randomInt(1, 100) <= 50 ? 1 : -1;
    // Fish start beyond the edge they swim in from. In a window 1024 wide, one heading right
    // starts between -512 and -256, and after moving 2048 it ends between 1536 and 1792, past the
    // other edge.
    const Vec2 start{windowCentre().x - heading * width() * randomBetween(0.75f, 1),
                     randomInt(50, static_cast<int>(frontWater[0]->height()) - 50)};

    // The tag holds the kind of fish, and the name doubles as the name of its animation.
    Skeleton* fish = add(TolmiRes::createSkeletonByDataName(fishData),
                         {.at = start, .z = 5, .scale = Scale{-heading, 1}, .tag = type, .name = fishName(type)});
    fish->play(fish->name(), Loop::Forever);
    // Hiding the fish at the end of its way marks it for `clearIkan`.
    fish->run(sequence(moveBy(randomBetween(5, 20), {2 * width() * heading, 0}), hide()));
    fishList.emplace_back(fish);
}

// Works in two passes: hidden fish leave their parent, then those without a parent leave the list.
// This also collects fish that were detached elsewhere, and the references keep them alive until
// then.
void SceneLumbaLumba4_MancingIkan::clearIkan(float)
{
    for (const Ref<Skeleton>& fish : fishList)
        if (!fish->isVisible())
            fish->removeFromParent();
    std::erase_if(fishList, [](const Ref<Skeleton>& fish) { return !fish->parent(); });
}

void SceneLumbaLumba4_MancingIkan::checkIdling(float)
{
    // The flag is set again at each check, so it must be cleared in between to keep the anglers
    // still. It starts out true, so even the first check can set them fidgeting.
    if (!timeUp && std::exchange(idleSinceCheck, true))
        for (const Tackle& tackle : tackles)
            tackle.angler->play("Auto", Loop::Once, 1);
}

void SceneLumbaLumba4_MancingIkan::startTimer()
{
    timer->start([this] { onTimerStopped(); });
}

void SceneLumbaLumba4_MancingIkan::onTimerStopped()
{
    timeUp = true;
    // With the menu disabled, only `timeUp` is set and the scene does not move on from here.
    if (buttonMenu->isEnabled())
        showResult();
}

void SceneLumbaLumba4_MancingIkan::showResult()
{
    CustomVar::listIkan = caughtFish;
    // An empty catch gets one random fish, so the show receives at least one name.
    if (caughtFish.empty())
        CustomVar::listIkan.push_back(fishName(randomInt(1, fishTypes)));
    exitTarget = ToShow;
    playClosing();
}

void SceneLumbaLumba4_MancingIkan::ButtonBackCallback(Node*)
{
    if (!frozen)
        Convention::goBack(*this);
}

void SceneLumbaLumba4_MancingIkan::playClosing()
{
    // Stopped first, or `generateIkan` could add new fish after the list has been emptied.
    for (const ActionId check : periodicChecks)
        stop(check);
    for (const Tackle& tackle : tackles)
        tackle.hookedFish->removeFromParent();
    // The exchange empties the member at once, while the temporary list keeps the fish alive until
    // the loop is over.
    for (const Ref<Skeleton>& fish : std::exchange(fishList, {}))
        fish->removeFromParent();
    Convention::closeStep(*this);
}

void SceneLumbaLumba4_MancingIkan::afterClosing()
{
    TolmiRes::unloadSkeletonDataByName(fishData);
    Convention::leaveStep(*this, SceneLumbaLumba5_Atraksi::scene);
}

} // namespace fair
