/*
 * Builds and runs the dialog in which a customer's hand holds out a ticket and the player drags a
 * scanner over it. Opening it dresses the hand for the current customer, slides everything in and
 * then sets the Scanning phase. The scanner's tag, Ready or Held, tells touches, hints and
 * update() whether it is being dragged. While it is held, update() switches the scan on and off
 * through setScanRunning(), and a scan that lasts its full time calls scannerDone().
 */
#include "scenes/queues/ScannerQueue.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/queues/CheckFrame.h"

namespace fair {
namespace {

constexpr Vec2 scannerRest{787, 239};
/// The scanner slides in and out by this much.
constexpr Vec2 scannerSlide{300, 0};
constexpr Size beamBox{150, 100};

/// How the wristband and its ticket sit on a hand.
struct WristFit {
    Vec2 offset;
    float ticketScale;
    float wristbandScale;
};

// The choice goes by the picture's file name, so a renamed picture silently falls through to the
// last fit. For TanganBaby.png the ticket lies 12 to the right of wristHome, at scale 0.23.
WristFit fitFor(const std::string& handPicture)
{
    if (handPicture == "TanganBaby.png")
        return {{12, 0}, 0.23f, 0.9f};
    if (handPicture == "TanganOvo.png")
        return {{-1, -80}, 0.24f, 0.9f};
    return {{-20, -50}, 0.25f, 1};
}

/// Makes a node a part of another, at a place in the layout area.
template <class Part>
Part* attach(Node& whole, Part* part, Vec2 at, int z = 0)
{
    // Places are written in layout coordinates even for nested parts, so the whole must already
    // stand where those coordinates assume. Later the part moves along with it.
    return whole.add(part, {.at = whole.toLocal(inLayout(at)), .z = z});
}

} // namespace

void ScannerQueue::buildScannerDialog()
{
    using Res = TolmiRes;
    scannerDialog = add(make<Layer>(), {.z = 1, .visible = false});
    scannerPanel = attach(*scannerDialog, Res::createSprite("PanelCekTiket.png"), {512, 323});

    Node* window = scannerDialog->add(makeWindowOf(*scannerPanel));
    hand = attach(*window, Res::createSprite("TanganBaby.png"), {320, 398});
    wristband = attach(*hand, Res::createSprite("Gelang.png"), {315, 334});
    ticket = attach(*hand, Res::createSprite("Tiket6Utuh.png"), {315, 334});
    // Taken before any fit is applied. holdOutHand() adds its offset to this value each time, so
    // corrections do not pile up from customer to customer.
    wristHome = wristband->position();

    scanner = attach(*scannerDialog, Res::createSprite("Scanner.png"), scannerRest, 1);
    scanner->setTag(Ready);
    scanner->setCascadesOpacity(true);
    trigger = attach(*scanner, Res::createSprite("ScannerPelatuk.png"), {754, 221}, -1);
    GlobalVar::setAnchor(trigger, {0.95f, 0});
    beam = attach(*scanner, Res::createSprite("ScannerSinar.png"), {503, 339}, -1);
    beamMarker = attach(*scanner, make<Node>(), {433, 290});
    beamMarker->setName("lyrScannerColPos");
}

float ScannerQueue::showScannerDialog(bool open, bool durationOnly)
{
    if (!durationOnly)
        open ? openScannerDialog() : closeScannerDialog();
    // Closing ends with the dimming, after 0.75 + 0.25 seconds.
    return open ? 0.5f : 1;
}

void ScannerQueue::openScannerDialog()
{
    playEffect("sfx/ui_dialog");
    dimLayer->run(fadeTo(0.15f, dimmed));
    scannerDialog->setVisible(true);

    scannerPanel->setScale(0.5f);
    scannerPanel->setOpacity(0);
    scannerPanel->run(spawn(fadeIn(0.15f), sineOut(scaleTo(0.25f, 1))));
    holdOutHand();

    // The last scan may have ended while the scanner was squashed on its way back.
    scanner->setScale(1);
    scanner->setPosition(inLayout(scannerRest + scannerSlide));
    scanner->setOpacity(0);
    scanner->run(sequence(delay(0.3f), spawn(sineOut(moveBy(0.25f, -scannerSlide)), fadeIn(0.15f))));
    trigger->setRotation(0);
    beam->setVisible(true);
    beam->setOpacity(0);

    // The scanner arrives after 0.3 + 0.25 = 0.55 seconds. Touches are let in just after that, so
    // that a drag does not compete with the slide.
    after(0.6f, [this] {
        phase = Scanning;
        unfreeze();
    });
}

void ScannerQueue::holdOutHand()
{
    const std::string& picture = CustomVar::pathKarakterTangan[queue.character()];
    TolmiRes::initSprite(hand, picture);
    TolmiRes::initSprite(ticket, format("Tiket%dUtuh.png", tickets[queue.current()].number));

    const WristFit fit = fitFor(picture);
    wristband->setPosition(wristHome + fit.offset);
    wristband->setScale(fit.wristbandScale);
    ticket->setPosition(wristHome + fit.offset);
    ticket->setScale(fit.ticketScale);

    // Measured after initSprite(), since the height depends on the new picture. A hand 400 high
    // starts 400 above its place and comes down by the same amount.
    const Vec2 reach{0, -hand->height()};
    // Up 5 and down 5 cancel out, so the hand does not drift. A hint is offered at the start of
    // each two-second round.
    const Action bob =
        forever(call([this] { offerHint(); }), sineInOut(moveBy(1, {0, 5})), sineInOut(moveBy(1, {0, -5})));
    hand->setPosition(inLayout(venue.handPlace) - reach);
    hand->run(sequence(delay(0.25f), PlayEffect("sfx/ciut2"), sineOut(moveBy(0.25f, reach)),
                       call([this, bob] { hand->run(bob); })));
}

void ScannerQueue::offerHint()
{
    // A later customer's hand arrives just before the phase turns from leaving to scanning, and gets its hint too.
    if (phase != Mending && (venue.hintsWhileScannerHeld || scanner->tag() == Ready))
        hint.offer(*this, "sfx/narasi_komedi_putar2");
}

void ScannerQueue::closeScannerDialog()
{
    dimLayer->run(sequence(delay(0.75f), fadeOut(0.25f)));
    scannerPanel->run(sequence(delay(0.5f), fadeOut(0.25f)));
    // A scan can end while the scanner is still on its way back. Stopping that sequence also drops
    // its final unfreeze(), which would let touches in during the closing.
    scanner->stopAllActions();
    scanner->run(spawn(sineIn(moveBy(0.25f, scannerSlide)), fadeOut(0.25f)));
    // The bob repeats forever and would go on offering hints and moving the hand.
    hand->stopAllActions();
    hand->run(sineIn(moveBy(0.5f, {0, hand->height() + 20})));
}

void ScannerQueue::pickUpScanner(Vec2 finger)
{
    if (scanner->tag() != Ready || !scanner->boundingBox().contains(finger))
        return;
    frozen = venue.freezesWhileDragging;
    playEffect("sfx/scanner_power");
    // Keeps the scanner under the same point of the finger. A touch at (800, 250) on a scanner at
    // (787, 239) gives (13, 11), which touchMoved() subtracts again.
    dragOffset = finger - scanner->position();
    scanner->setZ(5);
    scanner->setTag(Held);
    scanner->setScale({1.1f, 0.9f});
    scanner->run(scaleTo(0.15f, 1));
    beam->run(fadeIn(0.15f));
    trigger->setRotation(0);
    trigger->run(rotateTo(0.15f, 20));
}

void ScannerQueue::putScannerBack()
{
    onfreeze();
    // From here on update() no longer looks at the beam, so a running scan is neither stopped nor
    // started anew.
    scanner->setTag(Ready);
    scanner->run(sequence(spawn(scaleTo(0.5f, {1.1f, 0.9f}), sineOut(moveTo(0.5f, inLayout(scannerRest)))),
                          call([this] { scanner->setZ(1); }), backOut(scaleTo(0.25f, 1)),
                          call([this] { unfreeze(); })));
    trigger->run(rotateTo(0.25f, 0));
    beam->run(fadeOut(0.25f));
}

bool ScannerQueue::beamIsOnTicket() const
{
    // The ticket hangs on the hand and the marker on the scanner, so the two can be compared only
    // in world coordinates.
    return Rect{beamMarker->worldPosition(), beamBox}.intersects(ticket->worldBox());
}

// Expects a real change of state, as update() ensures. Leaving the ticket removes the pending
// scannerDone() along with the blink, so a scan needs two unbroken seconds and starts from zero on
// return.
void ScannerQueue::setScanRunning(bool running)
{
    scanRunning = running;
    beam->stopAllActions();
    // A blink or fade that was cut short may have left the beam hidden or half transparent.
    beam->setOpacity(255);
    beam->setVisible(true);
    if (running) {
        scanSound = playEffect("sfx/scanner", true);
        beam->run(sequence(blink(2, 20), call([this] { scannerDone(); })));
    } else {
        TolmiAudio::stop(scanSound);
    }
}

} // namespace fair
