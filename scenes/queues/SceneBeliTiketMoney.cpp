// The ticket booth's first task: sorting the customer's money into the till.

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/queues/SceneBeliTiket.h"

#include <algorithm>

namespace fair {
namespace {

/// By the kind of money, the notes first: its picture, and the middle of its compartment.
constexpr const char* moneyPictures[] = {"UangKertas15.png", "UangKertas20.png", "UangKertas50.png",
                                         "UangKoin1.png",    "UangKoin5.png",    "UangKoin10.png"};
constexpr Vec2 tillZones[] = {{306, -253}, {504, -253}, {713, -250}, {323, -99}, {512, -94}, {689, -97}};
constexpr int firstCoin = 3;
constexpr Vec2 dropToCounter{0, -250};

Rect tillZone(int kind)
{
    return Rect::around(inLayout(tillZones[kind]), {160, 100});
}

} // namespace

void SceneBeliTiket::resetDuit()
{
    for (const DUIT_DATA& money : std::exchange(moneyList, {}))
        money.piece->removeFromParent();

    const int notes = randomInt(1, 3);
    const int count = notes + randomInt(2, 4);
    for (int i = 0; i < count; ++i) {
        const bool isCoin = i >= notes;
        const int kind = randomInt(0, 2) + (isCoin ? firstCoin : 0);
        const Vec2 start = inLayout(moneySlotX[i], 300 + 5 * randomInt(0, 10));
        Sprite* piece = viewLayer->add(TolmiRes::createSprite(moneyPictures[kind]),
                                       {.at = start, .z = 4 + i, .opacity = 0, .tag = kind, .name = "free"});
        const float margin = isCoin ? 20 : 0;
        moneyList.push_back(
            {Rect::around(start + dropToCounter, {piece->width() + margin, piece->height() + margin}), piece});
        // Held by its lower right, the piece is not hidden under the finger.
        GlobalVar::setAnchor(piece, {0.75f, 0.25f});
        piece->run(sequence(delay(0.25f + 0.1f * i), spawn(fadeIn(0.25f), moveBy(0.25f, dropToCounter)),
                            jumpBy(0.15f, {}, 20)));
    }
}

void SceneBeliTiket::pickUpMoney(Vec2 point)
{
    const auto topmost = std::find_if(moneyList.rbegin(), moneyList.rend(), [&](const DUIT_DATA& money) {
        return money.isFree() && money.hitArea.contains(point);
    });
    if (topmost == moneyList.rend())
        return;
    onfreeze();
    playEffect("sfx/bubble_pop");
    for (const DUIT_DATA& money : moneyList) {
        money.piece->stopAllActions();
        money.piece->setScale(1);
    }
    Sprite* piece = topmost->piece;
    pickupZOrder = piece->z();
    piece->setZ(static_cast<int>(moneyList.size()) + 4);
    piece->run(scaleTo(0.1f, 1.2f));
    hold.pull(piece, moveTo(0.1f, point));
}

void SceneBeliTiket::dropMoney(Node* piece)
{
    const int kind = piece->tag();
    if (!piece->boundingBox().intersects(tillZone(kind))) {
        piece->run(sequence(spawn(scaleTo(0.15f, 1), moveTo(0.25f, hold.home())), call([this, piece] {
                                piece->setZ(pickupZOrder);
                                unfreeze();
                            })));
        return;
    }
    piece->setName("empty");
    piece->setVisible(false);

    const bool isCoin = kind >= firstCoin;
    const int scatter = isCoin ? 20 : 5;
    const Vec2 rest = tillZone(kind).centre() + Vec2{randomInt(-scatter, scatter), randomInt(-5, 5)};
    Sprite* inTill = viewLayer->add(TolmiRes::createSprite(moneyPictures[kind]),
                                    {.at = piece->boundingBox().centre(), .z = 3, .scale = piece->scale()});
    inTill->run(sequence(spawn(scaleTo(0.25f, 1), moveTo(0.25f, rest)),
                         PlayEffect(isCoin ? "sfx/drop_coin" : "sfx/drop_paper"), PlayEffect("sfx/cring2"),
                         call([this, rest] { starBurst(*viewLayer, rest, 10); }), delay(0.5f),
                         call([this] { checkDuit(); })));
}

void SceneBeliTiket::checkDuit()
{
    if (std::ranges::any_of(moneyList, &DUIT_DATA::isFree))
        unfreeze();
    else if (buttonMenu->isEnabled())
        viewLayer->run(sequence(sineOut(moveTo(1, {})), call([this] { showTicketPanel(true); })));
}

void SceneBeliTiket::aniDuitIdle()
{
    if (phase != Phase::Money || hold.thing() || randomInt(0, 3) != 3)
        return;
    std::vector<Sprite*> waiting;
    for (const DUIT_DATA& money : moneyList)
        if (money.isFree())
            waiting.push_back(money.piece);
    if (std::ranges::count(waiting, 0, &Node::actionCount) > 0)
        waiting[randomInt(0, static_cast<int>(waiting.size()) - 1)]->run(
            sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1), scaleTo(0.2f, 1.1f), backOut(scaleTo(0.2f, 1))));
}

} // namespace fair
