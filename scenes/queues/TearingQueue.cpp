#include "scenes/queues/TearingQueue.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Children.h"

namespace fair {
namespace {

constexpr int mostCustomers = 5;
constexpr float counterSpot = 450;
constexpr float pastCounter = 690;

CustomerQueue::Plan planFor(const TearingQueue::Venue& venue)
{
    return {.entry = {-100, 145},
            .scale = {-0.5f, 0.5f},
            .walkBase = 45,
            .counterSpot = counterSpot,
            .waitingSpot = 250,
            .toWaitingSpot = venue.toWaitingSpot};
}

} // namespace

TearingQueue::TearingQueue(const Venue& venue) : venue(venue), queue(*this, planFor(venue), [this] { askForTicket(); })
{
    Convention::announce(venue.className, Banner::Shown);
    TolmiAudio::preloadEffect(tearChime);
    venue.buildScenery(*this, queue);
    queue.lineUp(randomInt(venue.fewestCustomers, mostCustomers));
    dimLayer = add(makeDimLayer(), 1);
    ticketLayer = add(make<Layer>(), 1);
    resetTiket();
    Convention::addBackButton(*this, 101);
    playOpening();
}

void TearingQueue::playOpening()
{
    onfreeze();
    const auto uncovered = [this] {
        if (!venue.narratesLate)
            playEffect(venue.narration);
    };
    queue.open(1, *backButton, uncovered, [this] { afterOpening(); });
}

void TearingQueue::afterOpening()
{
    if (venue.narratesLate)
        playEffect(venue.narration);
    queue.start();
}

void TearingQueue::askForTicket()
{
    after(showTiketDialog(true), [this] { unfreeze(); });
    stop(hintCheck);
    hintCheck = every(0.25f, [this] { offerHint(); });
}

void TearingQueue::offerHint()
{
    if (dimLayer->opacity() == dimmed && !queue.isLast())
        hint.offer(*this, "sfx/narasi_rumah_hantu1_add");
}

void TearingQueue::serve()
{
    queue.markServed();
    run(sequence(delay(flightSeconds), call([this] { showTiketDialog(false); }), delay(showTiketDialog(false, true)),
                 call([this] { letCustomerPass(); })));
}

void TearingQueue::letCustomerPass()
{
    constexpr float firstLeg = (pastCounter - counterSpot) / CustomerQueue::walkingSpeed;
    const Vec2 beyond{inLayout(pastCounter, 0).x, venue.leaveBase + heightOf(queue.customer()) / 2};
    queue.attendantCheers();
    queue.leave(sequence(moveTo(firstLeg, beyond), moveBy(0.75f, venue.secondLeg),
                         spawn(moveBy(1.25f, {400, 0}), sequence(delay(1), fadeOut(0.25f)))));
    if (queue.isLast())
        playEffect("sfx/cheers");
    after(firstLeg + 1.15f, [this] { checkPelanggan(); });
}

void TearingQueue::checkPelanggan()
{
    if (queue.isLast()) {
        exitTarget = ToRide;
        playClosing();
    } else {
        queue.callNext();
    }
}

void TearingQueue::afterClosing()
{
    TolmiAudio::unloadEffect(tearChime);
    Convention::leaveStep(*this, venue.nextStep);
}

} // namespace fair
