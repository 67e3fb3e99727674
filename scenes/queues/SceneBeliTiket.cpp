/*
 * Runs a ticket booth where three customers are served one after another. showPelanggan() walks a
 * customer in, has the wanted ticket shown and the money dropped, then pans down to the till and
 * lets touches in. Touches go to the money or to the wristbands depending on phase, with hold
 * carrying whatever is being dragged. checkGelang() sends the served customer off and brings the
 * next, or shows the result and closes. The screen is left through playClosing() and then
 * afterClosing(), which reads exitTarget.
 */
#include "scenes/queues/SceneBeliTiket.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Motions.h"
#include "scenes/common/PictureFolder.h"

namespace fair {
namespace {

constexpr PictureFolder pictures{"SceneBeliTiket"};
constexpr int customerCount = 3;
// Moving the layer up by this much brings the till, which lies below the screen, into view.
constexpr Vec2 panToTill{0, 442};

} // namespace

Scene* SceneBeliTiket::scene()
{
    return Convention::sceneOf(make<SceneBeliTiket>());
}

SceneBeliTiket::SceneBeliTiket()
{
    Convention::announce("SceneBeliTiket", Banner::Shown);
    TolmiGUI::NEED_TO_STOP = true;
    GlobalVar::shuffle(moneySlotX);

    viewLayer = add(make<Layer>());
    pictures.addTo(*viewLayer, {{"BGTiket1", {512, 161}}, {"BGTiket2", {512, 161}, 2}});
    counterBubble = addBubble(*viewLayer, 2);
    const std::vector<int> characters = shuffledCharacters();
    // Taking the first three requires that shuffledCharacters() returns at least three.
    for (const int character : std::span(characters).first(customerCount))
        customerList.push_back({character, viewLayer->add(createChild(character), {.visible = false})});
    buildTicketPanel();

    Convention::addBackButton(*this, 0);
    // Starts at scale 0 and stays invisible until playOpening() pops it in. buttonMenu is null at
    // first, so the back button has to be added before this one.
    skipButton = buttonMenu->add(TolmiRes::createButton(pictures("ButtonSkip"), [this](Node*) { ButtonSkipCb(); }),
                                 {.at = Vec2{width() - 64, 586}, .scale = 0});
    playOpening();
}

void SceneBeliTiket::TicketHolder::show(int kind, float scale) const
{
    // Kinds count from 0 and pictures from 1: kind 0 shows Tiket1Utuh.png. The tag keeps the kind,
    // so that it can be read back from the picture.
    TolmiRes::initSprite(ticket, format("Tiket%dUtuh.png", kind + 1));
    ticket->setTag(kind);
    ticket->setScale(scale);
}

SceneBeliTiket::TicketHolder SceneBeliTiket::addBubble(Node& parent, int z)
{
    Sprite* bubble = parent.add(TolmiRes::createSprite("BalonKata.png"), {.z = z, .scale = 0, .anchor = Vec2{0, 0.3f}});
    return {bubble, bubble->add(make<Sprite>(), {.at = bubble->size().centre() + Vec2{25, 0}})};
}

void SceneBeliTiket::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    const float transition = TolmiGUI::showTransition(this, true);
    // The idle wobble is checked once a second from the end of the transition; the first customer
    // comes half a second after that.
    run(sequence(delay(transition), PlayEffect("sfx/narasi_tiket_title"),
                 call([this] { every(1, [this] { aniDuitIdle(); }); }), delay(0.5f), call([this] { afterOpening(); })));
    backButton->run(popIn(transition + 0.2f));
    skipButton->run(sequence(popIn(transition + 0.25f),
                             forever(repeat(3, sequence(scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1))), delay(1))));
}

void SceneBeliTiket::afterOpening()
{
    phase = Phase::Money;
    showPelanggan(0);
}

Action SceneBeliTiket::whileOpen(const std::string& sound)
{
    // The test runs when the sequence reaches this step, not when the sequence is built. A
    // customer already walking therefore falls silent as soon as the buttons are disabled.
    return call([this, sound] {
        if (buttonMenu->isEnabled())
            playEffect(sound);
    });
}

void SceneBeliTiket::showPelanggan(int n)
{
    Skeleton* figure = customerList[n].figure;
    footstepId = playEffect("sfx/footstep", true);
    figure->setScale(1.5f);
    figure->setVisible(true);
    figure->restart("Jalan", Loop::Forever);
    figure->setTimeScale(1.5f);
    const float standingY = heightOf(*figure) / 2;
    figure->setPosition(inLayout(1324, standingY));

    const Action arrive = call([this, figure] {
        TolmiAudio::stop(footstepId);
        figure->setTimeScale(1);
        playThenLoop(*figure, "Dadah");
    });
    // The move is relative, so the layer must be back at the counter before another customer comes
    // in, or the pan would end too high.
    const Action showTill = call([this] { viewLayer->run(sineInOut(moveBy(1, panToTill))); });
    // The waits add up to 2 + 0.25 + 1 + 0.5 + 1.5 + 0.5 = 5.75 seconds before unfreeze() lets
    // touches in.
    figure->run(
        sequence(moveTo(2, inLayout(512, standingY - 50)), arrive, whileOpen(pleasedVoice(customerList[n].character)),
                 delay(0.25f), call([this] { askForTicket(); }), whileOpen("sfx/touch1"), delay(1),
                 call([this] { resetDuit(); }), whileOpen("sfx/drop_cash"), delay(0.5f), whileOpen("sfx/narasi_tiket1"),
                 delay(1.5f), showTill, delay(0.5f), call([this] { unfreeze(); })));
}

void SceneBeliTiket::askForTicket()
{
    // Drawn once for both bubbles, so the one at the panel repeats the wish shown at the counter.
    // Kinds 0 to 5 stand for the pictures 1 to 6.
    const int wanted = randomInt(0, 5);
    counterBubble.show(wanted, 0.24f);
    panelBubble.show(wanted, 0.24f);
    counterBubble.holder->setPosition(windowCentre() + Vec2{150, -100});
    counterBubble.holder->run(sequence(popIn(), pulse(1, 1, 1.1f)));
}

void SceneBeliTiket::checkGelang()
{
    // The increment comes after the lookup: served is the customer just finished, while
    // currentCustomer already names the next. After index 2 it equals customerCount, and no
    // further customer is looked up.
    const Customer& served = customerList[currentCustomer++];
    Skeleton* figure = served.figure;
    playEffect(pleasedVoice(served.character));
    if (currentCustomer == customerCount) {
        exitTarget = ToMap;
        figure->restart("TeriakSenang", Loop::Forever);
        after(TolmiGUI::showResult(this, -1), [this] { playClosing(); });
        return;
    }
    phase = Phase::Money;
    figure->setTimeScale(1.5f);
    playThenLoop(*figure, "TeriakSenang", "Jalan");
    const Action step = whileOpen("sfx/footstep");
    // The steps sound at 0, 0.75 and 1.5 seconds of the two-second walk.
    const Action walkOff =
        spawn(moveTo(2, inLayout(-200, heightOf(*figure) / 2)), sequence(step, delay(0.75f), step, delay(0.75f), step));
    figure->run(sequence(delay(0.75f), whileOpen("sfx/cheers"), walkOff, hide(),
                         call([this] { showPelanggan(currentCustomer); })));
}

bool SceneBeliTiket::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // Money lies on viewLayer, which pans, so the touch is converted to that layer's coordinates.
    // Wristbands take the location as it is, and touchMoved() has to make the same distinction.
    if (phase == Phase::Money)
        pickUpMoney(viewLayer->toLocal(touch.location));
    else if (phase == Phase::Wristband)
        pickUpBand(touch.location);
    return true;
}

void SceneBeliTiket::touchMoved(const Touch& touch)
{
    hold.follow(phase == Phase::Money ? viewLayer->toLocal(touch.location) : touch.location);
}

void SceneBeliTiket::touchEnded(const Touch&)
{
    // Letting go comes first and gives null when nothing was held, in which case neither drop
    // runs.
    Node* held = hold.letGo();
    if (held && phase == Phase::Money)
        dropMoney(held);
    else if (held)
        dropBand(held);
}

void SceneBeliTiket::ButtonBackCallback(Node*)
{
    if (buttonMenu->isEnabled())
        TolmiGUI::NEED_TRANSITION = true;
    Convention::goBack(*this);
}

void SceneBeliTiket::ButtonSkipCb()
{
    exitTarget = ToMap;
    playClosing();
    playEffect("sfx/touch");
}

void SceneBeliTiket::playClosing()
{
    // A refused call must not repeat the cleanup or the leaving, as when the skip button and the
    // end of the result both ask to close.
    if (!Convention::beginClosing(*this))
        return;
    GlobalVar::layerCleanup(this);
    Convention::leaveThroughAd(*this);
}

void SceneBeliTiket::afterClosing()
{
    // exitTarget starts as ToMenu; skipping or serving the last customer turns it to ToMap.
    Convention::replaceWith(*this, exitTarget == ToMenu ? routes::menu : routes::map);
}

} // namespace fair
