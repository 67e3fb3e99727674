/*
 * Takes a line of customers past a ticket counter, from the opening to the closing. The queue's
 * callback opens the scanner dialog; a full scan ends in scannerDone(), which either opens the
 * puzzle or lets the customer pass, and checkPelanggan() then calls the next customer or closes
 * the step. The steps are chained by after() with the seconds that the dialogs report. Meanwhile
 * frozen keeps new touches out, and phase decides what a touch may pick up.
 */
#include "scenes/queues/ScannerQueue.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"

namespace fair {
namespace {

constexpr float counterSpot = 600;
constexpr Vec2 booth{825, 432};
constexpr Vec2 boothSign{825, 535};

CustomerQueue::Plan planFor(const ScannerQueue::Venue& venue)
{
    return {.entry = {-150, 145},
            .scale = {-0.65f, 0.65f},
            .walkBase = venue.walkBase,
            .counterSpot = counterSpot,
            .waitingSpot = 400,
            .redispatchGap = 1.5f};
}

} // namespace

ScannerQueue::ScannerQueue(const Venue& venue)
    : venue(venue), queue(*this, planFor(venue), [this] { showScannerDialog(true); })
{
    Convention::announce(venue.className, Banner::Shown);
    buildScenery();

    const int customerCount = randomInt(venue.fewestCustomers, venue.mostCustomers);
    queue.lineUp(customerCount, venue.leastRiders);
    for (int i = 0; i < customerCount; ++i)
        tickets.push_back({.number = randomInt(1, 6)});
    // The index needs at least one customer, so a venue's fewestCustomers must not be below 1.
    // With three customers it falls in 0 to 2.
    tickets[randomInt(0, customerCount - 1)].torn = true;

    dimLayer = add(makeDimLayer(), 1);
    buildScannerDialog();
    buildPuzzle();
    Convention::addBackButton(*this, 101);
    // Has to follow addBackButton(), because it dereferences backButton, which starts as null.
    playOpening();
}

void ScannerQueue::buildScenery()
{
    const PictureFolder& pictures = venue.pictures;
    pictures.addTo(*this, {{venue.background, {512, 384}}, {venue.counterBack, booth}});
    queue.addAttendant({825, 355}, 0.65f);
    pictures.addTo(*this, {{venue.counterFront, booth}, {venue.sign, boothSign}});
    pictures.addTo(*this, venue.signLights, boothSign)->run(forever(blink(1, 2)));
    buildScannerSign();
    for (const auto& [picture, at, z] : venue.foreground)
        pictures.addTo(*this, picture, at, z);
}

void ScannerQueue::buildScannerSign()
{
    Sprite* sign = add(TolmiRes::createSprite("ScannerOrnamen.png"), {.at = inLayout(venue.scannerSign)});
    Sprite* light = sign->add(TolmiRes::createSprite("ScannerOrnamenCahaya.png"),
                              {.at = sign->size().centre() + Vec2{-23, 4}, .visible = false});
    GlobalVar::setAnchor(sign, {0.5f, 0});
    sign->run(
        forever(scaleTo(0.2f, {1.1f, 0.9f}), scaleTo(0.2f, {0.9f, 1.1f}), elasticOut(scaleTo(0.75f, 1)), delay(2)));
    // One round takes 1.15 + 2 = 3.15 seconds, as long as the sign's 0.2 + 0.2 + 0.75 + 2, so the
    // light blinks while the sign rests. If one sum changes, the other has to follow.
    light->run(forever(delay(1.15f), blink(2, 9), hide()));
}

void ScannerQueue::playOpening()
{
    onfreeze();
    const auto uncovered = [this] {
        playEffect(venue.narration);
        startUpdates();
    };
    queue.open(venue.theme, *backButton, uncovered, [this] { afterOpening(); });
}

bool ScannerQueue::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    if (phase == Scanning)
        pickUpScanner(touch.location);
    else if (phase == Mending)
        pickUpPiece(touch.location);
    return true;
}

void ScannerQueue::touchMoved(const Touch& touch)
{
    if (scanner->tag() == Held)
        scanner->setPosition(touch.location - dragOffset);
    else if (draggedPiece != noPiece)
        loosePieces[draggedPiece]->setPosition(touch.location);
}

void ScannerQueue::touchEnded(const Touch& touch)
{
    if (scanner->tag() == Held)
        putScannerBack();
    else if (draggedPiece != noPiece)
        dropPiece(touch.location);
}

// Acts when the beam's place and scanRunning disagree, so the looping sound and the countdown
// start once on entering the ticket, not again at the next update.
void ScannerQueue::update(float)
{
    // Only a held scanner can lose the ticket: a scan runs on when the finger is lifted.
    if (scanner->tag() == Held && beamIsOnTicket() != scanRunning)
        setScanRunning(!scanRunning);
}

// Runs a second time for the torn ticket: the first call leads to Mending, then checkPlacement()
// clears torn, so the next call takes the Leaving branch.
void ScannerQueue::scannerDone()
{
    onfreeze();
    scanner->setTag(Ready);
    scanRunning = false;
    TolmiAudio::stop(scanSound);
    queue.markServed();

    const float closing = showScannerDialog(false);
    if (tickets[queue.current()].torn) {
        phase = Mending;
        hint.cutOff();
        playEffect("sfx/narasi_komedi_putar3");
        after(closing, [this] { after(showPuzzleDialog(true), [this] { unfreeze(); }); });
    } else {
        phase = Leaving;
        after(closing, [this] { letCustomerPass(); });
    }
}

void ScannerQueue::letCustomerPass()
{
    const Vec2 exit{fromRight(1324, 0).x, 185 + heightOf(queue.customer()) / 2};
    const float walk = (exit.x - inLayout(counterSpot, 0).x) / CustomerQueue::walkingSpeed;
    queue.attendantCheers();
    // The fade fills the last quarter second of the walk, so walk must be longer than 0.25
    // seconds. The next customer is called at half of it, while this one is still leaving.
    queue.leave(spawn(moveTo(walk, exit), sequence(delay(walk - 0.25f), fadeOut(0.25f))));
    after(walk / 2, [this] { checkPelanggan(); });
}

void ScannerQueue::checkPelanggan()
{
    if (!queue.isLast()) {
        queue.callNext();
        return;
    }
    exitTarget = ToRide;
    after(venue.closingDelay, [this] { playClosing(); });
}

} // namespace fair
