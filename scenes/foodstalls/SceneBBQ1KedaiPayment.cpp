// The barbecue stall's payment: the customer's coins and notes go into the drawer below the counter.

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/foodstalls/SceneBBQ1Kedai.h"

#include <algorithm>

namespace fair {
namespace {

// A kind of money is an index into the table of these, which gives both its picture and where it
// belongs.
struct Compartment {
    const char* money;
    Vec2 corner;
};

/// By the kind of money, the coins first.
constexpr Compartment drawerCompartments[] = {
    {"UangKoin1.png", {275, 315}},    {"UangKoin5.png", {439, 318}},    {"UangKoin10.png", {617, 312}},
    {"UangKertas15.png", {236, 167}}, {"UangKertas20.png", {443, 167}}, {"UangKertas50.png", {640, 168}},
};
// Kinds 0 to 2 are coins, and 3 to 5 are notes. The table's order must keep to this.
constexpr int firstNote = 3;
constexpr Vec2 riseToDrawer{0, 768};

} // namespace

// Raising the view ends in generateUang; lowering it follows the last placed piece and ends in the
// next customer.
void SceneBBQ1Kedai::stepBayar(bool in)
{
    if (in) {
        gameLayer->run(sequence(sineInOut(moveBy(1, riseToDrawer)), call([this] { generateUang(); })));
        return;
    }
    // Empties the lists for the next order, whose progress is measured by their sizes and flags.
    // The money sprites hang on the drawer and stay there.
    grillSkewers.clear();
    moneyPieces.clear();
    orderBubble->setScale(0);
    gameLayer->run(sequence(
        delay(0.5f), sineInOut(moveBy(1, -riseToDrawer)), PlayEffect("sfx/footstep"), call([this] {
            // Input has been frozen since the last piece was picked up, as dropMoney does not
            // release it in that case.
            unfreeze();
            customer->setTimeScale(1.5f);
            customer->restart("Jalan", Loop::Forever);
            customer->run(sequence(moveTo(3.5f, {-200, customer->y()}), call([this] { generatePelanggan(); })));
        })));
}

void SceneBBQ1Kedai::generateUang()
{
    playEffect("sfx/narasi_bbq2");
    run(sequence(delay(0.5f), PlayEffect("sfx/drop_cash")));
    const int notes = randomInt(1, 3);
    const int coins = randomInt(2, 4);
    for (int i = 0; i < coins + notes; ++i) {
        const bool isCoin = i < coins;
        // A draw of 1 gives kind 1 for a coin and 1 + 3 = 4 for a note.
        const int kind = randomInt(0, 2) + (isCoin ? 0 : firstNote);
        const Vec2 landing = inLayout(512, 580) + Vec2{randomInt(-120, 120), randomInt(-25, 25)};
        // The pieces are added to the scene, not to the raised layer, and start 80 above their
        // landing place, from where they drop while fading in.
        Sprite* piece = add(TolmiRes::createSprite(drawerCompartments[kind].money),
                            {.at = landing + Vec2{0, 80}, .z = isCoin ? 2 : 1, .opacity = 0});
        piece->run(spawn((isCoin ? bounceOut : sineOut)(moveTo(0.5f, landing)), fadeIn(0.35f)));
        moneyPieces.push_back({piece, kind});
    }
    // Takes away the plate that stepPiring gave to the customer, now out of view.
    customer->removeAllChildren();
    phase = Phase::Paying;
}

void SceneBBQ1Kedai::takeMoney(Vec2 point)
{
    const auto piece = std::ranges::find_if(moneyPieces, [&](const MoneyPiece& one) {
        // Placed pieces are skipped, so money in the drawer stays there. The touch area is larger
        // than the picture.
        return !one.placed &&
               Rect::around(one.sprite->position(), {one.sprite->width() + 30, one.sprite->height() + 30})
                   .contains(point);
    });
    if (piece == moneyPieces.end())
        return;
    // Blocks a second piece until this one has flown home or landed. touchMoved and touchEnded do
    // not check the flag, so the held piece still follows the finger.
    onfreeze();
    playEffect("sfx/touch3");
    // One saved value is enough because only one piece is out at a time; a missed drop restores
    // it.
    savedZOrder = piece->sprite->z();
    // It may be caught while it is still falling and fading in.
    piece->sprite->stopAllActions();
    hold.pull(add(piece->sprite, {.z = 3, .opacity = 255}), sineOut(moveTo(0.15f, point)));
}

void SceneBBQ1Kedai::dropMoney(Node* sprite)
{
    // The held sprite always comes from this list through takeMoney, so the search is taken to
    // succeed.
    MoneyPiece& piece = *std::ranges::find(moneyPieces, sprite, &MoneyPiece::sprite);
    const Rect compartment{inLayout(drawerCompartments[piece.moneyKind].corner), {130, 75}};
    if (!sprite->boundingBox().intersects(compartment)) {
        sprite->run(sequence(sineOut(moveTo(0.25f, hold.home())), call([this, sprite] {
                                 // The old depth returns only on arrival, so the piece flies home
                                 // above the others.
                                 sprite->setZ(savedZOrder);
                                 unfreeze();
                             })));
        return;
    }
    piece.placed = true;
    const bool isCoin = piece.moneyKind < firstNote;
    const Vec2 scatter =
        isCoin ? Vec2{randomInt(-30, 30), randomInt(-10, 10)} : Vec2{randomInt(-10, 10), randomInt(0, 10)};
    sprite->run(sequence(sineOut(moveTo(0.25f, compartment.centre() + scatter)),
                         PlayEffect(isCoin ? "sfx/drop_coin" : "sfx/drop_paper"), PlayEffect("sfx/cring4"),
                         call([this, sprite] {
                             burst(sprite->position(), 80);
                             // The piece moves from the scene to the drawer so that it sinks with
                             // it when the view is lowered; its position must be converted to the
                             // drawer's coordinates.
                             moneyBackground->add(sprite, {.at = moneyBackground->toLocal(sprite->position())});
                             if (std::ranges::all_of(moneyPieces, &MoneyPiece::placed))
                                 stepBayar(false);
                             else
                                 unfreeze();
                         })));
}

} // namespace fair
