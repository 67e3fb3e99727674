#include "scenes/queues/SceneBianglala1_AntreMasukTiket.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

enum Shape { Star = 0, Circle = 1, Heart = 2, Triangle = 3 };
const std::string coinPictures[] = {"KoinBintang", "KoinLingkaran", "KoinLove", "KoinSegitiga"};

constexpr Vec2 coinSpots[] = {{493, 425}, {516, 217}, {417, 283}, {628, 441}, {575, 326}};
constexpr Vec2 coinRise{0, 300};

struct StandPlace {
    Vec2 stand;
    Vec2 slot;
    /// Where it waits, counted from its place, and how long it takes to set off.
    Vec2 wings;
    float wait;
};

constexpr StandPlace standPlaces[] = {
    {{179, 256}, {180, 346}, {-300, 0}, 0.1f},
    {{844, 256}, {843, 346}, {300, 0}, 0.2f},
};

} // namespace

void SceneBianglala1_AntreMasukTiket::buildPuzzle()
{
    dimLayer = add(makeDimLayer(), {.z = 2, .visible = false});
    for (const int side : {0, 1}) {
        auto& [stand, slotOutline, slotCoin, slotHome] = slots[side];
        stand = pictures.addTo(*dimLayer, "TiangKoin", standPlaces[side].stand);
        stand->setCascadesOpacity(true);
        slotHome = stand->toLocal(inLayout(standPlaces[side].slot));
        slotOutline = stand->add(make<Sprite>(), {.at = slotHome});
        slotCoin = stand->add(make<Sprite>());
    }
    for (KOIN_DATA& coin : coins)
        coin.sprite = dimLayer->add(make<Sprite>(), 1);
}

float SceneBianglala1_AntreMasukTiket::showPuzzleDialog(bool open, bool durationOnly)
{
    if (!durationOnly)
        open ? openPuzzleDialog() : closePuzzleDialog();
    return open ? 0.5f + 0.1f * coins.size() : 0.75f;
}

void SceneBianglala1_AntreMasukTiket::openPuzzleDialog()
{
    playEffect("sfx/ui_dialog");
    dimLayer->setVisible(true);
    dimLayer->run(fadeTo(0.25f, dimmed));

    int shapes[] = {Star, Circle, Heart, Triangle};
    int spots[] = {0, 1, 2, 3, 4};
    GlobalVar::shuffle(shapes);
    GlobalVar::shuffle(spots);
    for (const int side : {0, 1})
        slideInStand(side, shapes[side]);
    for (int n = 0; n < std::ssize(coins); ++n) {
        coins[n].shape = shapes[n];
        coins[n].spot = spots[n];
        raiseCoin(coins[n], 0.1f * n);
    }
}

void SceneBianglala1_AntreMasukTiket::slideInStand(int side, int shape)
{
    const auto& [stand, slotOutline, slotCoin, slotHome] = slots[side];
    TolmiRes::initSprite(slotOutline, pictures("Panel" + coinPictures[shape]));
    TolmiRes::initSprite(slotCoin, pictures(coinPictures[shape]));
    slotCoin->setPosition(slotHome + Vec2{shape == Triangle ? 1 : 0, 0});
    slotCoin->setTag(shape);
    slotCoin->setVisible(false);

    const StandPlace& place = standPlaces[side];
    stand->setPosition(inLayout(place.stand + place.wings));
    stand->setOpacity(0);
    stand->run(sequence(delay(place.wait), spawn(fadeIn(0.25f), sineOut(moveBy(0.25f, -place.wings)))));
}

void SceneBianglala1_AntreMasukTiket::raiseCoin(const KOIN_DATA& coin, float wait)
{
    const Vec2 below = inLayout(coinSpots[coin.spot]) - coinRise;
    const Action rise = sequence(delay(wait), spawn(fadeIn(0.25f), sineOut(moveBy(0.5f, coinRise))));

    Sprite* sprite = coin.sprite;
    TolmiRes::initSprite(sprite, pictures(coinPictures[coin.shape]));
    sprite->setZ(1);
    sprite->setOpacity(0);
    sprite->setPosition(below);
    sprite->setVisible(true);
    sprite->run(sequence(rise, call([sprite] { sprite->run(drift(1, {0, -5})); })));

    ParticleSystem* trail =
        ParticleSystem::flower({.rate = 300, .spread = {20, 20}, .life = {0.25, 0.25}, .speed = {20, 20}});
    dimLayer->add(trail, {.at = below})->run(sequence(rise, fadeOut(0.25f), removeSelf()));
}

void SceneBianglala1_AntreMasukTiket::closePuzzleDialog()
{
    dimLayer->run(sequence(delay(0.5f), fadeOut(0.25f)));
    for (int n = 0; n < std::ssize(coins); ++n) {
        coins[n].sprite->stopAllActions();
        coins[n].sprite->run(sequence(delay(0.05f * n), fadeOut(0.25f)));
    }
    for (const int side : {0, 1}) {
        const StandPlace& place = standPlaces[side];
        slots[side].stand->run(sequence(delay(place.wait), spawn(fadeOut(0.25f), sineOut(moveBy(0.25f, place.wings)))));
    }
}

bool SceneBianglala1_AntreMasukTiket::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    const auto touched = std::ranges::find_if(coins, [&](const KOIN_DATA& coin) {
        return coin.sprite->isVisible() && coin.sprite->boundingBox().contains(touch.location);
    });
    if (phase == Matching && touched != coins.end()) {
        onfreeze();
        draggedCoin = static_cast<int>(touched - coins.begin());
        dragOffset = touched->sprite->position() - touch.location;
        playEffect("sfx/bubble_pop");
        touched->sprite->setZ(5);
        squash(*touched->sprite, 0.15f);
    }
    return true;
}

void SceneBianglala1_AntreMasukTiket::touchMoved(const Touch& touch)
{
    if (draggedCoin != noCoin)
        coins[draggedCoin].sprite->setPosition(touch.location + dragOffset);
}

void SceneBianglala1_AntreMasukTiket::touchEnded(const Touch&)
{
    if (draggedCoin == noCoin)
        return;
    const KOIN_DATA& coin = coins[std::exchange(draggedCoin, noCoin)];
    Sprite* sprite = coin.sprite;
    for (const Slot& slot : slots)
        if (slot.slotCoin->tag() == coin.shape && sprite->worldBox().intersects(slot.slotOutline->worldBox())) {
            insertCoin(*sprite, slot);
            return;
        }
    sprite->run(sequence(sineOut(moveTo(0.5f, inLayout(coinSpots[coin.spot]))), call([this, sprite] {
                             sprite->setZ(1);
                             unfreeze();
                         })));
}

void SceneBianglala1_AntreMasukTiket::insertCoin(Sprite& coin, const Slot& slot)
{
    const Action land = call([this, &coin, &slot] {
        slot.slotCoin->setVisible(true);
        playEffect("sfx/touch3");
        playEffect("sfx/cring2");
        starBurst(*dimLayer, coin.position(), 10);
        after(0.5f, [this] { checkPuzzle(); });
    });
    coin.run(sequence(sineIn(moveTo(0.25f, slot.slotOutline->worldPosition())), hide(), land));
}

void SceneBianglala1_AntreMasukTiket::checkPuzzle()
{
    if (std::ranges::all_of(slots, [](const Slot& slot) { return slot.slotCoin->isVisible(); }))
        serve();
    else
        unfreeze();
}

} // namespace fair
