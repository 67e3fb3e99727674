/*
 * Builds the ring-toss booth and takes it from the opening through the payment to the moment when
 * rings can be thrown. Timed calls lead from step to step: playOpening, afterOpening,
 * showTicketPayment(true), then checkCoins as coins go in, a printTicket for each ring,
 * showTicketPayment(false) and handOutRings. `phase` decides what a touch means, and `frozen`
 * refuses new touches between steps. enterAfter joins the two: it freezes now, and later changes
 * the phase and unfreezes.
 */
#include "scenes/booths/SceneSouvenir3_LemparGelang.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

namespace fair {
namespace {

constexpr float machineX = 811;

// zInside has to stay between the z of PanelKoin and that of PanelKoinTutup below, or coins would
// not pass between the two.
constexpr CoinPayment::Till ticketMachine{
    .coinHomes = {{{231, 450}, {384, 348}, {489, 461}, {231, 250}, {489, 261}}},
    .coinSlot = {machineX, 430},
    .mouth = {machineX, 539},
    .zInside = 3,
    .starGravity = {},
    .arrivalSound = nullptr,
    .pickSound = "sfx/bubble_pop",
    .acceptSound = nullptr,
    .swallowSound = "sfx/drop_cash",
};

/// Where they wait, below the screen. Tickets pass at z 1 and coins at z 3.
constexpr PictureFolder::Prop machinePanels[] = {
    {"PanelTiket", {machineX, -193}, 0},
    {"PanelTiketTutup", {machineX, -114}, 2},
    {"PanelKoin", {machineX, -74}, 2},
    {"PanelKoinTutup", {machineX, -151}, 4},
};

constexpr float targetColumns[] = {395, 512, 630};
constexpr float targetRows[] = {563, 444, 326};
constexpr Colour red{255, 0, 0};

} // namespace

Scene* SceneSouvenir3_LemparGelang::scene()
{
    return Convention::sceneOf(make<SceneSouvenir3_LemparGelang>());
}

SceneSouvenir3_LemparGelang::SceneSouvenir3_LemparGelang()
{
    Convention::announce("SceneSouvenir3_LemparGelang", Banner::Shown);
    buildBooth();
    buildTargets();
    // One number sets both the coins to pay and the rings to throw. It must not pass 5, the length
    // of ringColours and of the coin homes.
    const int coinCount = randomInt(2, 5);
    buildTicketMachine(coinCount);
    buildRings(coinCount);
    buildCupboard();

    Convention::addBackButton(*this, 11);
    prizeButton = buttonMenu->add(
        TolmiRes::createButton(pictures("ButtonHadiah"), [this](Node* sender) { ButtonHadiahCallback(sender); }),
        {.at = fromRight(958, 585), .scale = 0});
    playOpening();
}

void SceneSouvenir3_LemparGelang::buildBooth()
{
    pictures.addTo(*this, "BGlemparGelang", {512, 384});
    hand = pictures.addTo(*this, "Tangan", {513, -442});
    hintPointer = add(makeHintPointer(), {.at = inLayout(513, 100), .z = 10, .scale = 0.75f, .tag = Showing});

    // Its visibility doubles as a state: touchMoved and touchEnded take a visible crosshair to
    // mean that a ring is being aimed.
    crosshair = add(pictures.sprite("Crosshair"), {.z = 10, .visible = false});
    Sprite* dial = crosshair->add(pictures.sprite("Crosshair2"), {.at = crosshair->size().centre(), .scale = 0.65f});
    dial->run(forever(rotateBy(1, 50)));
    crosshair->setColour(red);
    dial->setColour(red);
}

void SceneSouvenir3_LemparGelang::buildTargets()
{
    // Shuffling gives each box a different locker. If the 3 lands at i = 5, Kotak4 stands at 630,
    // 444 and belongs to lockers[3].
    int numbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    GlobalVar::shuffle(numbers);
    for (int i = 0; i < boxCount; ++i) {
        Sprite* box =
            pictures.addTo(*this, format("Kotak%d", numbers[i] + 1), {targetColumns[i % 3], targetRows[i / 3]});
        Sprite* stick = add(pictures.sprite("Tongkat"), {.at = box->position(), .z = 5, .anchor = Vec2{0.5, 0.2}});
        // The pin lies near the tip of the stick: anchored at 0.2, a stick 100 high reaches 80
        // above the box's position, and 100 - 20 is 80 too.
        targets[i] = {numbers[i], box->position() + Vec2{0, stick->height() - 20}, box, stick};
    }
}

void SceneSouvenir3_LemparGelang::buildTicketMachine(int coinCount)
{
    paymentLayer = add(make<CoinPayment>(ticketMachine, coinCount, [this] { checkCoins(); }), 10);
    for (const auto& [picture, at, z] : machinePanels) {
        panels.push_back(pictures.addTo(*paymentLayer, picture, at, z));
        panels.back()->setOpacity(0);
    }
}

void SceneSouvenir3_LemparGelang::buildRings(int count)
{
    int ringColours[] = {1, 2, 3, 4, 5};
    GlobalVar::shuffle(ringColours);
    for (int i = 0; i < count; ++i) {
        const int x = 512 + randomInt(-10, 10);
        const int y = -408 + randomInt(-10, 10);
        rings.push_back(pictures.addTo(*this, format("Gelang%d", ringColours[i]), {x, y}, 6));
        rings.back()->setTag(Ready);
    }
    // Rings are used from the back of the list: with 4 of them, the first index is 3.
    ringIndex = count - 1;
}

void SceneSouvenir3_LemparGelang::playOpening()
{
    onfreeze();
    Convention::startTheme(1);
    run(sequence(delay(TolmiGUI::showTransition(this, true)), PlayEffect("sfx/narasi_souvenir1"),
                 call([this] { backButton->run(popIn(0.25f)); }), delay(0.5f), call([this] { afterOpening(); })));
}

void SceneSouvenir3_LemparGelang::afterOpening()
{
    after(4.5f, [this] { showTicketPayment(true); });
}

// The old phase lasts through the wait, and ButtonBackCallback does not look at `frozen`. A caller
// that wants the back button quiet must set Between first.
void SceneSouvenir3_LemparGelang::enterAfter(float seconds, Phase next)
{
    onfreeze();
    after(seconds, [this, next] {
        phase = next;
        unfreeze();
    });
}

void SceneSouvenir3_LemparGelang::ButtonBackCallback(Node*)
{
    if (phase == CupboardOpen)
        closeCupboard();
    else if (phase != Between)
        Convention::goBack(*this);
}

bool SceneSouvenir3_LemparGelang::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // With a coin in hand, a second touch must not pick another. Moves and the release do not
    // check `frozen`, so the drag itself goes on.
    if (phase == Paying && paymentLayer->pick(touch.location))
        onfreeze();
    else if (phase == Throwing)
        pickRing(touch.location);
    return true;
}

void SceneSouvenir3_LemparGelang::touchMoved(const Touch& touch)
{
    if (phase == Paying)
        paymentLayer->drag(touch.location);
    else if (crosshair->isVisible())
        aim(touch.location);
}

void SceneSouvenir3_LemparGelang::touchEnded(const Touch& touch)
{
    if (phase == Paying)
        paymentLayer->release(touch.location);
    else if (phase == CupboardOpen)
        tapLocker(touch.location);
    else if (crosshair->isVisible())
        releaseRing();
}

void SceneSouvenir3_LemparGelang::showTicketPayment(bool open)
{
    playEffect("sfx/ui_dialog");
    for (Sprite* panel : panels)
        panel->run(open ? sequence(delay(0.15f), CoinPayment::rising()) : CoinPayment::sinking());
    if (open) {
        playEffect("sfx/narasi_souvenir2");
        enterAfter(paymentLayer->open(), Paying);
    } else {
        paymentLayer->close();
        handOutRings();
    }
}

void SceneSouvenir3_LemparGelang::checkCoins()
{
    if (!paymentLayer->isPaid()) {
        unfreeze();
        return;
    }
    // Tickets come 0.75 s apart: for three rings at 0, 0.75 and 1.5 s. Input stays frozen
    // meanwhile, as this branch does not release it.
    for (std::size_t i = 0; i < rings.size(); ++i)
        after(0.75f * static_cast<float>(i), [this, last = i + 1 == rings.size()] { printTicket(last); });
}

void SceneSouvenir3_LemparGelang::printTicket(bool last)
{
    playEffect("sfx/roller");
    playEffect("sfx/drop_paper");
    Sprite* ticket = paymentLayer->add(TolmiRes::createSprite("Tiket2Utuh.png"),
                                       {.at = inLayout(machineX, 286), .z = 1, .scale = 0.5f, .rotation = 90});
    // The height is that of the turned and scaled ticket: one that stands 150 high moves by 10 -
    // 150 = -140, which is down.
    const Action slide = moveBy(0.5f, {0, 10 - ticket->boundingBox().height});
    // An earlier ticket slides on by the same length to clear the way. The last one stays in place
    // and closes the machine after 0.75 s.
    const Action leave = last ? sequence(delay(0.75f), call([this] { showTicketPayment(false); }), fadeOut(0.15f))
                              : sequence(delay(0.25f), slide);
    ticket->run(sequence(slide, leave, removeSelf()));
}

void SceneSouvenir3_LemparGelang::handOutRings()
{
    // Set at once, so that the back button does nothing until Throwing begins.
    phase = Between;
    prizeButton->run(popIn(0.5f));
    // Hand and rings rise by the same 500 after the same wait, so they keep their places relative
    // to each other.
    const Action comeUp = backOut(moveBy(0.5f, {0, 500}));
    hand->run(sequence(delay(0.65f), PlayEffect("sfx/ciut2"), comeUp));
    for (Sprite* ring : rings)
        ring->run(sequence(delay(0.65f), comeUp));

    enterAfter(0.75f, Throwing);
    after(0.75f, [this] {
        showHowToThrow();
        every(0.25f, [this] { waitingTick(); });
    });
}

} // namespace fair
