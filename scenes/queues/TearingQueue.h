#pragma once

#include "scenes/common/Convention.h"
#include "scenes/common/HintNarration.h"
#include "scenes/queues/CustomerQueue.h"

namespace fair {

/// The queue of the pirate-ship swing.
struct SceneKoraKora1_Antremasuk {
    static Scene* scene();
};

/// The queue of the haunted house.
struct SceneRumahHantu1_Antremasuk {
    static Scene* scene();
};

/// A queue whose tickets are torn along their dotted lines, each line in one stroke.
class TearingQueue : public Layer {
public:
    /// All in which the pirate ship's queue and the haunted house's differ.
    struct Venue {
        const char* className;
        int fewestCustomers;
        /// Adds the pictures and the attendant. What it adds at z 1 stands in front of the customers.
        void (*buildScenery)(Layer& screen, CustomerQueue& queue);
        const char* narration;
        /// Whether the narration waits for the first customer to set off.
        bool narratesLate;
        CustomerQueue::Footsteps toWaitingSpot;
        float leaveBase;
        Vec2 secondLeg;
        float guideBlinkSeconds;
        int guideBlinks;
        Scene* (*nextStep)();
    };

    /// The venue must outlive the screen.
    explicit TearingQueue(const Venue& venue);

private:
    friend Convention;

    enum ExitTarget { ToMap = Convention::wayBack, ToRide = 1 };
    enum BoxTag { Untorn = 1, Torn = 99 };
    static constexpr int noPath = -1;
    static constexpr const char* tearChime = "sfx/cring4";
    /// The time that the strips of a torn line are given to fly off.
    static constexpr float flightSeconds = 1.15f;

    void playOpening();
    void afterOpening();
    void playClosing() { Convention::closeStep(*this); }
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node*) { Convention::goBack(*this); }
    void keyPressed(Key) override { backButton->activate(); }

    void askForTicket();
    void offerHint();
    void serve();
    void letCustomerPass();
    void checkPelanggan();

    // The ticket: TearingQueueTicket.cpp

    /// Replaces the ticket by a hidden one of a random type.
    void resetTiket();
    /// Opens or closes the dialog, and returns the seconds that this takes.
    float showTiketDialog(bool open, bool durationOnly = false);
    void openTiketDialog();
    bool touchBegan(const Touch&) override { return !frozen; }
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    /// The index of the path's first untorn box under the finger.
    std::optional<int> untornBoxAt(int path, Vec2 finger) const;
    void tearBox(int index);
    void finishPath(int path);
    void flyOff(int strip);

    const Venue& venue;
    bool frozen = false;
    ExitTarget exitTarget = ToMap;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    CustomerQueue queue;
    HintNarration hint;
    ActionId hintCheck{};

    ColourLayer* dimLayer = nullptr;
    /// Holds the present ticket, and nothing else.
    Layer* ticketLayer = nullptr;
    int ticketType = 1;
    /// The line that the finger is tearing.
    int tearPath = noPath;
    Sprite* wholeTicket = nullptr;
    std::vector<Sprite*> strips;
    std::vector<Sprite*> guides;
    /// For each line, a box at each of its points.
    std::vector<std::vector<Node*>> hitBoxes;
};

} // namespace fair
