/*
 * Lets the child pay a booth by dragging coins to its slot. The booth calls open, then passes its
 * touches to pick, drag and release; release either pays the coin or sends it home, and both paths
 * lead to onSettled, after which isPaid tells whether coins are still owed. A coin's tag carries
 * its state: Ready can be picked up, Held is under the finger, Done is paid for good.
 */
#include "scenes/booths/CoinPayment.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/booths/Booths.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

constexpr Size slotSize{200, 200};

void playIfAny(const char* sound)
{
    if (sound)
        playEffect(sound);
}

void bob(Sprite& coin)
{
    coin.run(drift(1, {0, -5}));
}

} // namespace

CoinPayment::CoinPayment(const Till& till, int coinCount, std::function<void()> onSettled)
    : ColourLayer(colours::clear), till(till), onSettled(std::move(onSettled))
{
    setVisible(false);
    // Each coin starts transparent and 500 units below its home, so that rising brings it exactly
    // into place. A count above five throws, as at() checks the index.
    for (int i = 0; i < coinCount; ++i)
        coins.push_back(add(TolmiRes::createSprite(booths::coinPicture),
                            {.at = inLayout(till.coinHomes.at(i)) - rise, .z = 5, .opacity = 0, .tag = Ready}));
}

Action CoinPayment::rising()
{
    return spawn(fadeIn(0.25f), sineOut(moveBy(0.5f, rise)));
}

Action CoinPayment::sinking()
{
    return spawn(fadeOut(0.5f), sineIn(moveBy(0.5f, -rise)));
}

float CoinPayment::open()
{
    setVisible(true);
    run(fadeTo(0.15f, 200));

    float wait = 0;
    for (Sprite* coin : coins) {
        coin->run(sequence(delay(wait), rising(), call([this, coin] {
                               playIfAny(till.arrivalSound);
                               bob(*coin);
                           })));
        // The glitter keeps pace with its coin and ends at wait + 0.75 s: the delay, 0.5 s of
        // rising and 0.25 s of fading.
        add(booths::makeTrail(300, 20, wait + 0.75f), {.at = coin->position(), .z = 4})
            ->run(sequence(delay(wait), rising(), fadeOut(0.25f), removeSelf()));
        wait += 0.1f;
    }
    // Five coins set off at 0 to 0.4 s and leave wait at 0.5, so this gives 1.25 s; the last coin
    // arrives at 0.9 s.
    return wait + 0.75f;
}

void CoinPayment::close()
{
    run(sequence(delay(0.65f), hide()));
}

bool CoinPayment::pick(Vec2 finger)
{
    const auto found = std::ranges::find_if(
        coins, [finger](const Sprite* coin) { return coin->tag() == Ready && coin->boundingBox().contains(finger); });
    if (found == coins.end())
        return false;

    Sprite& coin = **found;
    playIfAny(till.pickSound);
    coin.setTag(Held);
    // Ends the bobbing or a flight home, which would pull against the finger. The squash has to
    // come after this, or it would be stopped too.
    coin.stopAllActions();
    squash(coin, 0.1f);
    draggedCoin = static_cast<int>(found - coins.begin());
    dragOffset = coin.position() - finger;
    return true;
}

void CoinPayment::drag(Vec2 finger)
{
    if (draggedCoin != none)
        coins[draggedCoin]->setPosition(finger + dragOffset);
}

void CoinPayment::release(Vec2 finger)
{
    const int index = std::exchange(draggedCoin, none);
    if (index == none)
        return;
    if (Rect::around(inLayout(till.coinSlot), slotSize).contains(finger))
        pay(*coins[index]);
    else
        sendHome(*coins[index], inLayout(till.coinHomes[index]));
}

void CoinPayment::pay(Sprite& coin)
{
    playIfAny(till.acceptSound);
    // Marked before the coin moves, so that it cannot be picked up again and isPaid counts it
    // while it is still sinking.
    coin.setTag(Done);

    const Action slipInside = call([this, &coin] { coin.setZ(till.zInside); });
    const Action sink = moveBy(0.25f, {0, -100});
    const Action glitter = call([this, &coin] {
        playIfAny(till.swallowSound);
        playEffect("sfx/cring3");
        starBurst(*this, coin.position(), 6, {.rate = 300, .gravity = till.starGravity});
    });
    coin.run(sequence(moveTo(0.25f, inLayout(till.mouth)), slipInside, sink, glitter, sink, PlayEffect("sfx/drop_coin"),
                      hide(), call(onSettled)));
}

void CoinPayment::sendHome(Sprite& coin, Vec2 home)
{
    // Ready at once, so the coin can be caught again in flight.
    coin.setTag(Ready);
    coin.run(sequence(backOut(moveTo(0.25f, home)), call(onSettled), call([&coin] { bob(coin); })));
}

bool CoinPayment::isPaid() const
{
    return std::ranges::all_of(coins, [](const Sprite* coin) { return coin->tag() == Done; });
}

} // namespace fair
