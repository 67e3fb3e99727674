/*
 * Runs the paying step of the claw machine: coins pop up around a slot, the finger drags them in,
 * and the last one sends the view back out. setupCoin starts either zoom and returns its length,
 * so that a caller can wait for it. pickCoin notes which coin is in hand; releaseCoin freezes
 * input and sends the coin home or into the slot, after which checkCoin decides how to go on. A
 * paid coin is hidden, so visibility records what is still owed.
 */
#include "scenes/booths/SceneClawMachine.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/booths/Booths.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

/// The arcs of three, four and five coins.
const std::vector<Vec2> coinRows[] = {
    {{422, 278}, {512, 301}, {602, 278}},
    {{387, 255}, {467, 298}, {557, 298}, {637, 255}},
    {{352, 235}, {427, 278}, {512, 301}, {597, 278}, {672, 235}},
};

enum CoinZ { UnderCover = 8, Cover = 9, AtHome = 10, InHand = 11 };

constexpr float coinScale = 0.75f;
constexpr float pickedScale = 0.85f;
/// The seconds from one coin's pop to the next.
constexpr float stagger = 0.1f;
// Added on the way in and taken off on the way out, so the two zooms must alternate or the machine
// drifts.
constexpr Vec2 zoomLift{0, 285};

Action springToSize(float seconds)
{
    return backOut(scaleTo(seconds, coinScale));
}

} // namespace

// The count must be 3, 4 or 5, as it picks the row at count - 3. Coins and homes are pushed in
// pairs, so one index serves both.
void SceneClawMachine::buildCoins(int count)
{
    coinCover = machineLayer->add(pictures.sprite("TutupKoin"), {.at = inLayout(512, 24), .z = Cover, .scale = 0.49f});
    coinSlot = Rect::around(coinCover->position() + Vec2{0, 20}, {100, 100});
    for (const Vec2 home : coinRows[count - 3]) {
        coinHomes.push_back(inLayout(home));
        coins.push_back(machineLayer->add(TolmiRes::createSprite(booths::coinPicture),
                                          {.at = coinHomes.back(), .z = AtHome, .scale = 0}));
    }
}

// Both directions report the same time: with 3 coins, 0.3 + 0.25 + 0.5 = 1.05 s. With durationOnly
// nothing moves.
float SceneClawMachine::setupCoin(bool open, bool durationOnly)
{
    const float coinSeconds = static_cast<float>(coins.size()) * stagger + 0.25f;
    if (!durationOnly)
        open ? zoomOnSlot() : zoomBack(coinSeconds);
    return coinSeconds + 0.5f;
}

void SceneClawMachine::zoomOnSlot()
{
    controlsOn = false;
    playEffect("sfx/ciut1");
    playEffect("sfx/narasi_claw_machine2");
    dimLayer->run(fadeTo(0.5f, 155));
    machineLayer->run(sineOut(spawn(scaleTo(0.5f, 1.75f), moveBy(0.5f, zoomLift))));

    float wait = 0.5f;
    for (Sprite* coin : coins) {
        coin->run(sequence(delay(wait), PlayEffect("sfx/bubble_pop"), springToSize(0.25f)));
        wait += stagger;
    }
}

void SceneClawMachine::zoomBack(float wait)
{
    // Lowered before use, so the last coin goes first: three coins wait 0.2, 0.1 and 0 s. The max
    // keeps rounding from giving a negative delay.
    float coinWait = static_cast<float>(coins.size()) * stagger;
    for (Sprite* coin : coins) {
        coinWait = std::max(0.0f, coinWait - stagger);
        coin->run(sequence(delay(coinWait), popOut()));
    }
    playEffect("sfx/narasi_claw_machine3");
    dimLayer->run(sequence(delay(wait), fadeOut(0.5f)));
    machineLayer->run(
        sequence(delay(wait), PlayEffect("sfx/ciut2"), sineOut(spawn(scaleTo(0.5f, 1), moveBy(0.5f, -zoomLift)))));
}

void SceneClawMachine::pickCoin(Vec2 finger)
{
    // The layer is zoomed, so the finger is first brought into its coordinates. Paid coins lie
    // hidden at home and must be skipped.
    const auto found = std::ranges::find_if(coins, [point = machineLayer->toLocal(finger)](const Sprite* coin) {
        return coin->isVisible() && coin->boundingBox().contains(point);
    });
    if (found == coins.end())
        return;

    draggedCoin = static_cast<int>(found - coins.begin());
    playEffect("sfx/coin");
    playEffect("sfx/ciut3");
    Sprite& coin = **found;
    coin.setZ(InHand);
    coin.setScale(pickedScale);
    coin.run(springToSize(0.15f));
}

void SceneClawMachine::releaseCoin(Sprite& coin, Vec2 home)
{
    frozen = true;
    if (!coin.boundingBox().intersects(coinSlot)) {
        coin.setZ(AtHome);
        coin.setScale(pickedScale);
        coin.setPosition(home);
        coin.run(sequence(springToSize(0.25f), call([this] { unfreeze(); })));
        return;
    }

    playEffect("sfx/ciut2");
    coin.setScale({pickedScale, coinScale});
    // Above the cover the coin drops from z 11 to 8, so that the last 50 units carry it behind the
    // cover at 9.
    const Action slipUnder = call([this, &coin] {
        coin.setZ(UnderCover);
        playEffect("sfx/cring1");
        starBurst(*this, coin.worldPosition());
    });
    const Vec2 cover = coinCover->position();
    // The coin is hidden before it is put home, or it would flash there. checkCoin comes last
    // because it reads that visibility.
    coin.run(sequence(moveTo(0.25f, cover + Vec2{0, 50}), slipUnder, spawn(springToSize(0.15f), moveTo(0.15f, cover)),
                      PlayEffect("sfx/drop_coin2"), hide(), place(home), call([this] { checkCoin(); })));
}

void SceneClawMachine::checkCoin()
{
    if (std::ranges::any_of(coins, &Node::isVisible)) {
        unfreeze();
        return;
    }
    after(setupCoin(false), [this] {
        controlsOn = true;
        unfreeze();
    });
}

} // namespace fair
