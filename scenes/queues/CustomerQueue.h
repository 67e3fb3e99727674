#pragma once

#include "engine/audio/Audio.h"
#include "library/Engine.h"

namespace fair {

/// The children who stand in line at an attraction's gate, and the attendant who lets them through. They walk in one
/// at a time; what happens at the counter is the screen's.
class CustomerQueue {
public:
    /// In design units a second.
    static constexpr float walkingSpeed = 250;

    enum class Footsteps { Looped, Once, Silent };

    /// Where and how a queue walks. The spots are x in the layout area; the entry is a place on the screen.
    struct Plan {
        Vec2 entry;
        Scale scale;
        /// The y that the customers' feet walk on.
        float walkBase;
        float counterSpot;
        float waitingSpot;
        Footsteps toWaitingSpot = Footsteps::Looped;
        /// The wait before the first customer sets off, and between two who set off after a customer was served.
        float firstDelay = 0;
        float redispatchGap = 0;
        /// A gate that is seen from the front: the customers come last to first, out of hiding, and turn to the viewer.
        bool facesViewer = false;
    };

    /// `atCounter` is called when a customer has stood at the counter for a second.
    CustomerQueue(Layer& screen, const Plan& plan, std::function<void()> atCounter);

    void addAttendant(Vec2 at, float scale, int z = 0);
    /// Adds the customers to the screen. The rider list gets them, and further children up to `leastRiders`.
    void lineUp(int customerCount, int leastRiders = 0);

    /// The music and the transition in; then `uncovered` and the back button, and half a second later `afterOpening`.
    void open(int theme, Button& backButton, std::function<void()> uncovered, std::function<void()> afterOpening);
    /// Sends the first customers in.
    void start();
    /// Frees the counter and moves the line up.
    void callNext();

    // The customer who was last sent to the counter.
    int current() const { return currentCustomer; }
    Skeleton& customer() const { return *customers[currentCustomer].figure; }
    int character() const { return customers[currentCustomer].character; }
    bool isLast() const;
    void markServed(int tag = Served) { customer().setTag(tag); }
    /// Walks along `path`, and is hidden at its end.
    void leave(Action path);

    enum class AfterCheer {
        /// He takes his rest pose as he starts idling again.
        Settles,
        /// He goes straight on into idling, without the rest pose.
        Idles,
    };
    void attendantCheers(AfterCheer after = AfterCheer::Settles);

private:
    enum CustomerTag { Waiting = 1, Served = 99 };
    enum QueueSlot { CounterFree = 0, WaitingSpotFree = 1, BothTaken = 2 };

    struct Customer {
        int character;
        Skeleton* figure;
    };

    void dispatchAll(float firstDelay, float gap);
    void showPelanggan(int i);
    /// Puts the figure on the line that it walks along, and returns its walk from `fromX` to the spot.
    Action walkTo(Skeleton& figure, float fromX, float spot) const;
    void sendToCounter(Skeleton& figure);
    void sendToWaitingSpot(Skeleton& figure);
    void arriveAtCounter();

    Layer& screen;
    Plan plan;
    std::function<void()> atCounter;
    std::vector<Customer> customers;
    int currentCustomer = 0;
    QueueSlot queueSlot = CounterFree;
    ActionId dispatching{};
    EffectId footstepId = noEffect;
    Skeleton* attendant = nullptr;
};

/// A black veil between a queue and its dialogs, clear until it is faded to `dimmed`.
ColourLayer* makeDimLayer();
constexpr int dimmed = 200;

} // namespace fair
