// The ticket booth's second task: putting the right wristband on the customer's hand.

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/queues/CheckFrame.h"
#include "scenes/queues/SceneBeliTiket.h"

#include <algorithm>
#include <ranges>

namespace fair {
namespace {

constexpr Vec2 bandSlots[] = {{707, 498}, {707, 395}, {707, 293}, {707, 189}};
/// Where the wristbands and their panel wait, counted from their places.
constexpr Vec2 offStage{400, 0};

/// How the wristband sits on a hand.
struct BandFit {
    Vec2 offset;
    float bandScale;
    float ticketScale;
};

BandFit fitFor(const std::string& handPicture)
{
    if (handPicture == "TanganBaby.png")
        return {{30, 65}, 0.9f, 0.23f};
    if (handPicture == "TanganOvo.png")
        return {{17, -15}, 0.9f, 0.24f};
    return {{}, 1, 0.25f};
}

Action slideIn()
{
    return spawn(fadeIn(0.25f), sineOut(moveBy(0.5f, -offStage)));
}

} // namespace

void SceneBeliTiket::buildTicketPanel()
{
    const auto addBand = [](Node& parent, const Placement& placement) -> TicketHolder {
        Sprite* band = parent.add(TolmiRes::createSprite("Gelang.png"), placement);
        band->setCascadesOpacity(true);
        return {band, band->add(make<Sprite>(), {.at = band->size().centre()})};
    };
    dimLayer = add(make<ColourLayer>(colours::clear), {.visible = false});
    checkFrame = dimLayer->add(TolmiRes::createSprite("PanelCekTiket.png"), {.at = inLayout(512, 343)});
    hand = dimLayer->add(makeWindowOf(*checkFrame))
               ->add(TolmiRes::createSprite("TanganFenya.png"), {.at = inLayout(322, 1020)});
    handBandHome = hand->size().centre() - Vec2{7, 66};
    handBand = addBand(*hand, {});
    panelBubble = addBubble(*dimLayer, 0);
    bandPanel = dimLayer->add(TolmiRes::createSprite("SceneBeliTiket/PanelGelang.png"));
    for (TicketHolder& band : bandList)
        band = addBand(*dimLayer, {.z = 1, .opacity = 0});
}

void SceneBeliTiket::showTicketPanel(bool open)
{
    if (!open) {
        dimLayer->run(sequence(delay(0.75f), fadeOut(0.25f)));
        hand->stopAllActions();
        hand->run(sineIn(moveBy(0.5f, {0, hand->height() + 20})));
        checkFrame->run(sequence(delay(0.5f), fadeOut(0.25f)));
        bandPanel->run(sequence(delay(0.15f), spawn(fadeOut(0.25f), sineOut(moveBy(0.5f, offStage)))));
        for (const TicketHolder& band : bandList)
            band.holder->run(spawn(fadeOut(0.25f), sineIn(moveBy(0.5f, offStage))));
        if (buttonMenu->isEnabled())
            after(1, [this] { checkGelang(); });
        return;
    }
    playEffect("sfx/ui_dialog");
    dimLayer->setVisible(true);
    dimLayer->run(fadeTo(0.15f, 200));
    checkFrame->setOpacity(0);
    checkFrame->setScale(0.5f);
    checkFrame->run(spawn(fadeIn(0.25f), sineOut(scaleTo(0.25f, 1))));

    counterBubble.holder->stopAllActions();
    counterBubble.holder->run(popOut());
    panelBubble.holder->stopAllActions();
    panelBubble.holder->setPosition(inLayout(322, 480));
    panelBubble.holder->setScale(0);
    panelBubble.holder->run(sequence(delay(0.5f), whileOpen("sfx/touch1"), popIn(), whileOpen("sfx/narasi_tiket2"),
                                     pulse(1, 0.95f, 1.05f)));

    reachIn();
    offerBands();
    after(1, [this] {
        phase = Phase::Wristband;
        unfreeze();
    });
}

void SceneBeliTiket::reachIn()
{
    const std::string& picture = CustomVar::pathKarakterTangan[customerList[currentCustomer].character];
    const BandFit fit = fitFor(picture);
    TolmiRes::initSprite(hand, picture);
    hand->add(handBand.holder, {.at = handBandHome + fit.offset, .scale = fit.bandScale, .visible = false});
    handBand.show(counterBubble.ticket->tag(), fit.ticketScale);
    hand->setPosition(inLayout(320, 420 + hand->height()));
    hand->run(sequence(delay(0.25f), sineOut(moveBy(0.5f, {0, -hand->height()})), drift(1, {0, 5})));
}

void SceneBeliTiket::offerBands()
{
    std::array kinds{0, 1, 2, 3, 4, 5};
    const auto offered = std::span(kinds).first(bandList.size());
    do
        GlobalVar::shuffle(kinds);
    while (std::ranges::count(offered, counterBubble.ticket->tag()) == 0);

    bandPanel->setPosition(inLayout(707, 342) + offStage);
    bandPanel->setOpacity(0);
    bandPanel->run(slideIn());
    for (std::size_t i = 0; i < bandList.size(); ++i) {
        bandList[i].show(offered[i], 0.25f);
        dimLayer
            ->add(bandList[i].holder,
                  {.at = inLayout(bandSlots[i]) + offStage, .z = 1, .scale = 1, .opacity = 0, .visible = true})
            ->run(slideIn());
    }
}

void SceneBeliTiket::pickUpBand(Vec2 point)
{
    // Where two wristbands overlap, the later one in the list is taken.
    const auto band = std::ranges::find_if(bandList | std::views::reverse, [&](const TicketHolder& one) {
        return one.holder->boundingBox().contains(point);
    });
    if (band == bandList.rend())
        return;
    onfreeze();
    playEffect("sfx/bubble_pop");
    band->holder->setZ(5);
    squash(*band->holder, 0.1f);
    hold.grab(band->holder, point);
}

void SceneBeliTiket::dropBand(Node* band)
{
    if (!band->boundingBox().intersects(hand->boundingBox()) || !band->childTagged(counterBubble.ticket->tag())) {
        band->run(sequence(spawn(scaleTo(0.15f, 1), moveTo(0.25f, hold.home())), call([this, band] {
                               band->setZ(1);
                               unfreeze();
                           })));
        return;
    }
    panelBubble.holder->stopAllActions();
    panelBubble.holder->run(scaleTo(0.25f, 0));
    const Vec2 wrist = handBand.holder->worldPosition();
    const Action snapOn = call([this, wrist] {
        handBand.holder->setVisible(true);
        starBurst(*dimLayer, wrist, 10,
                  {.duration = 0.25f, .spread = {20, 10}, .life = {0.75, 0.75}, .speed = {150, 100}});
    });
    band->run(sequence(spawn(moveTo(0.25f, wrist), scaleTo(0.25f, handBand.holder->scale())),
                       PlayEffect("sfx/bubble_pop"), PlayEffect("sfx/cring2"), snapOn, hide(), delay(1.5f),
                       call([this] { showTicketPanel(false); })));
}

} // namespace fair
