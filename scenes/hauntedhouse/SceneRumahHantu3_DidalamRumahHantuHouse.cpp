// The house that scrolls past, and the furniture that stands about in it.

#include "library/GlobalVar.h"
#include "library/TolmiRes.h"
#include "scenes/hauntedhouse/SceneRumahHantu3_DidalamRumahHantu.h"

namespace fair {
namespace {

using HauntedRun = SceneRumahHantu3_DidalamRumahHantu;

// The width of one half, and so the distance kept between the centres of the two.
constexpr float houseLength = 1366;

struct Bat {
    Vec2 at;
    float scale;
    float timeScale;
};
constexpr Bat bats[] = {{{372, 336}, 1, 1}, {{274, 426}, 0.8f, 1.5f}, {{454, 400}, 0.8f, 1.8f}};

constexpr const char* ornamentPictures[] = {"TongLoop", "KotakKayu", "Labu", "Jam"};
constexpr int grandfatherClock = 3;
/// So many of the four are shown before they are shuffled again.
constexpr int ornamentsInRound = 3;

} // namespace

// The halves stand side by side, centred at 683 and 2049. The bats belong to the first half alone
// and scroll with it. The thread starts with no height and stays unseen until dropIn() stretches
// it.
void HauntedRun::buildHouse()
{
    const auto addHalf = [this](float x, const char* firstCandle) {
        Sprite* half = add(pictures.sprite("BGRumahHantuLoop"), {.at = Vec2{x, 384}});
        half->add(pictures.sprite(firstCandle), {.at = Vec2{678, 466}})
            ->run(forever(
                animate(0.15f, {TolmiRes::picture(pictures("Lilin1")), TolmiRes::picture(pictures("Lilin2"))})));
        return half;
    };
    background1 = addHalf(houseLength / 2, "Lilin1");
    background2 = addHalf(houseLength * 3 / 2, "Lilin2");
    spiderThread = add(pictures.sprite("LabalabaBenang"), {.z = 10, .scale = Scale{1, 0}, .anchor = Vec2{0.5f, 0}});

    for (const auto& [at, scale, timeScale] : bats) {
        Skeleton* bat = background1->add(TolmiRes::createSkeletonByDataName("Kelelawar", scale), {.at = at});
        bat->play("Idle", Loop::Forever);
        bat->setTimeScale(timeScale);
    }
}

void HauntedRun::scrollHouse(float step)
{
    background1->shift({-step, 0});
    background2->shift({-step, 0});
    // A half comes round in the very frame that it leaves, or a gap would show at the right edge.
    for (const auto& [half, other] : {std::pair{background1, background2}, std::pair{background2, background1}})
        if (half->x() < -houseLength / 2)
            half->setX(other->x() + houseLength);
}

void HauntedRun::passOrnaments(float step)
{
    // The timer starts again whether or not something is placed, so a lost toss costs a whole
    // further wait. A ghost on the stage also prevents an ornament.
    if (ornamentTimer < (fastLeg ? 100 : 200)) {
        ++ornamentTimer;
    } else {
        if (randomInt(1, 2) == 2 && obstacles.empty())
            placeOrnament();
        ornamentTimer = 0;
    }
    scrollAway(ornaments, step, -200);
}

void HauntedRun::placeOrnament()
{
    logLine("timeToOrnamen : %d", ornamentTimer);
    // One of the four kinds is left out of each round. Within a round nothing repeats, but the
    // last kind of one round may open the next.
    if (ornamentIndex == ornamentsInRound) {
        ornamentOrder = {0, 1, 2, 3};
        GlobalVar::shuffle(ornamentOrder);
        ornamentIndex = 0;
    }
    const int kind = ornamentOrder[ornamentIndex++];
    Sprite* ornament =
        add(pictures.sprite(ornamentPictures[kind]), {.at = Vec2{entranceX, 80}, .z = 2, .anchor = Vec2{0.5f, 0}});
    ornaments.emplace_back(ornament);
    if (kind != grandfatherClock)
        return;

    // The clock's back and pendulum lie behind its front. The pendulum hangs from its top edge, so
    // the rotation swings it 10 degrees to either side.
    const Vec2 centre = ornament->size().centre();
    ornament->add(pictures.sprite("JamBelakang"), {.at = centre + Vec2{0, -70}, .z = -1});
    ornament->add(pictures.sprite("JamBandul"), {.at = centre + Vec2{0, 40}, .z = -1, .anchor = Vec2{0.5f, 1}})
        ->run(forever(sineInOut(rotateTo(1, 10)), sineInOut(rotateTo(1, -10))));
}

// Serves ornaments and hurdles alike. The Ref in the list keeps a detached sprite alive until
// erase_if() has asked for its parent.
void HauntedRun::scrollAway(std::vector<Ref<Sprite>>& sprites, float step, float edge)
{
    for (Sprite* sprite : sprites) {
        sprite->shift({-step, 0});
        if (sprite->x() < edge)
            sprite->removeFromParent();
    }
    std::erase_if(sprites, [](const Ref<Sprite>& sprite) { return !sprite->parent(); });
}

} // namespace fair
