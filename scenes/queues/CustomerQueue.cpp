/*
 * Customers walk from an entry to two places, the counter and a waiting spot behind it in turn.
 * The screen calls lineUp, open and then start; after that each round runs from atCounter through
 * markServed and leave to callNext. queueSlot tells which place is handed out next, and a
 * customer's tag whether he is still to be called. With three customers, start sends the first to
 * the counter and the second to the waiting spot; callNext then moves the second up and brings in
 * the third.
 */
#include "scenes/queues/CustomerQueue.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

// The time scales of a customer's animations.
constexpr float walkingPace = 1.3f;
constexpr float standingPace = 1.2f;
constexpr float eagerPace = 1.5f;

Action stepTowardsViewer(Skeleton& figure)
{
    // Turns the figure at the moment the step begins, after the walk, and not when the action is
    // built.
    const Action turn = call([&figure] {
        figure.setTimeScale(eagerPace);
        figure.restart("JalanDepan", Loop::Forever);
    });
    return sequence(turn, spawn(scaleTo(0.5f, 0.6f), moveBy(0.5f, {0, -30})));
}

} // namespace

// Actions that run on the screen call back into this object, so it has to live as long as they do.
CustomerQueue::CustomerQueue(Layer& screen, const Plan& plan, std::function<void()> atCounter)
    : screen(screen), plan(plan), atCounter(std::move(atCounter))
{
}

void CustomerQueue::addAttendant(Vec2 at, float scale, int z)
{
    // Has to be there before attendantCheers, which uses the attendant without a check.
    attendant = screen.add(TolmiRes::createSkeletonByDataName("OmTaruk"), {.at = inLayout(at), .z = z, .scale = scale});
    attendant->play("Idle", Loop::Forever);
}

void CustomerQueue::lineUp(int customerCount, int leastRiders)
{
    std::vector<int> characters = shuffledCharacters();
    // With 3 customers and 5 riders, five children are kept and the first three stand in line.
    // shuffledCharacters has to supply that many, as resize would fill up with character 0.
    characters.resize(std::max(customerCount, leastRiders));
    for (int i = 0; i < customerCount; ++i) {
        const Placement atEntry{.at = plan.entry, .scale = plan.scale, .visible = !plan.facesViewer, .tag = Waiting};
        customers.push_back({characters[i], screen.add(createChild(characters[i]), atEntry)});
    }
    CustomVar::ANTRIAN_PELANGGAN = std::move(characters);
}

void CustomerQueue::open(int theme, Button& backButton, std::function<void()> uncovered,
                         std::function<void()> afterOpening)
{
    Convention::startTheme(theme);
    const float covered = TolmiGUI::showTransition(&screen, true);
    backButton.run(popIn(covered + 0.25f));
    screen.run(sequence(delay(covered), call(std::move(uncovered)), delay(0.5f), call(std::move(afterOpening))));
}

void CustomerQueue::start()
{
    dispatchAll(plan.firstDelay, 1.5f);
}

void CustomerQueue::callNext()
{
    // The served customer must have lost the tag Waiting by now, or he would be called to the
    // counter again. The one at the waiting spot still has it, and so comes first.
    queueSlot = CounterFree;
    dispatchAll(0, plan.redispatchGap);
}

bool CustomerQueue::isLast() const
{
    return currentCustomer == (plan.facesViewer ? 0 : std::ssize(customers) - 1);
}

void CustomerQueue::dispatchAll(float firstDelay, float gap)
{
    // A call left over from the last round would let the end of a long line jump the queue.
    screen.stop(dispatching);
    const int count = static_cast<int>(customers.size());
    std::vector<Action> calls{delay(firstDelay)};
    for (int k = 0; k < count; ++k) {
        // From last to first when the gate faces the viewer: with three customers 2, 1, 0. isLast
        // follows the same order.
        const int i = plan.facesViewer ? count - 1 - k : k;
        if (customers[i].figure->tag() == Waiting)
            calls.push_back(sequence(call([this, i] { showPelanggan(i); }), delay(gap)));
    }
    dispatching = screen.run(sequence(std::move(calls)));
}

void CustomerQueue::showPelanggan(int i)
{
    Skeleton& figure = *customers[i].figure;
    figure.play("Jalan", Loop::Forever);
    figure.setTimeScale(walkingPace);
    if (queueSlot == CounterFree) {
        currentCustomer = i;
        // Handed on as the customer sets off, not when he arrives, so that the next call already
        // finds the waiting spot.
        queueSlot = WaitingSpotFree;
        sendToCounter(figure);
    } else if (queueSlot == WaitingSpotFree) {
        queueSlot = BothTaken;
        sendToWaitingSpot(figure);
    }
}

Action CustomerQueue::walkTo(Skeleton& figure, float fromX, float spot) const
{
    figure.setVisible(true);
    // Half the height is added so that tall and short children walk on the same line. This and the
    // showing happen at once, while the walk is still being built.
    figure.setY(plan.walkBase + heightOf(figure) / 2);
    const float x = inLayout(spot, 0).x;
    // The time follows from the distance: 500 units at 250 a second take 2 seconds.
    return moveTo(std::abs(x - fromX) / walkingSpeed, {x, figure.y()});
}

void CustomerQueue::sendToCounter(Skeleton& figure)
{
    footstepId = playEffect("sfx/footstep", true);
    // Measured from where he stands, which is either the entry or the waiting spot.
    const Action walk = walkTo(figure, figure.x(), plan.counterSpot);
    figure.run(sequence(plan.facesViewer ? sequence(walk, stepTowardsViewer(figure)) : walk,
                        call([this] { arriveAtCounter(); }), delay(1), call(atCounter)));
}

void CustomerQueue::sendToWaitingSpot(Skeleton& figure)
{
    // Kept locally and not in footstepId, because this walk can overlap with the one to the
    // counter.
    EffectId footsteps = noEffect;
    if (plan.toWaitingSpot == Footsteps::Looped)
        footsteps = playEffect("sfx/footstep", true);
    else if (plan.toWaitingSpot == Footsteps::Once)
        playEffect("sfx/footstep");
    figure.run(sequence(walkTo(figure, plan.entry.x, plan.waitingSpot), call([&figure, footsteps] {
                            TolmiAudio::stop(footsteps);
                            figure.setTimeScale(standingPace);
                            figure.restart("Idle", Loop::Forever);
                        })));
}

void CustomerQueue::arriveAtCounter()
{
    TolmiAudio::stop(footstepId);
    playEffect(callingVoice(character()));
    customer().setTimeScale(plan.facesViewer ? eagerPace : standingPace);
    playThenLoop(customer(), "Dadah");
}

void CustomerQueue::leave(Action path)
{
    playEffect("sfx/footstep");
    // Acts on the current customer, so leave has to come before callNext sends another one to the
    // counter.
    customer().restart("Jalan", Loop::Forever);
    customer().setTimeScale(walkingPace);
    customer().run(sequence(std::move(path), hide()));
}

void CustomerQueue::attendantCheers(AfterCheer after)
{
    playEffect("sfx/om_taruk_senang");
    if (after == AfterCheer::Idles) {
        playThenLoop(*attendant, "Senang");
        return;
    }
    attendant->restart("Senang");
    // Waits for the queued idle to start, so that the cheer is played to its end before the
    // restart.
    attendant->queue("Idle").onStart([this] { attendant->restart("Idle", Loop::Forever); });
}

ColourLayer* makeDimLayer()
{
    return make<ColourLayer>(Colour{0, 0, 0, 0});
}

} // namespace fair
