#pragma once

#include "scenes/common/Convention.h"
#include "scenes/common/PictureFolder.h"
#include "scenes/queues/CustomerQueue.h"

#include <array>

namespace fair {

/// The gate of the Ferris wheel. Its barrier lifts for each of three children when two coins are matched to their
/// slots.
class SceneBianglala1_AntreMasukTiket : public Layer {
public:
    static Scene* scene();
    SceneBianglala1_AntreMasukTiket();

private:
    friend Convention;

    enum Phase { NoPhase = 0, Matching = 1 };
    enum ExitTarget { ToMap = Convention::wayBack, ToBoarding = 1 };
    static constexpr int customerCount = 3;
    static constexpr int noCoin = -1;
    static constexpr PictureFolder pictures{"SceneBianglala1_AntreMasukTiket"};

    struct KOIN_DATA {
        int shape = 0;
        int spot = 0;
        Sprite* sprite = nullptr;
    };

    /// One half of the puzzle.
    struct Slot {
        Sprite* stand = nullptr;
        Sprite* slotOutline = nullptr;
        /// Tagged with the shape that the slot takes, and shown once it is filled.
        Sprite* slotCoin = nullptr;
        Vec2 slotHome;
    };

    void buildScenery();

    void playOpening();
    void afterOpening() { queue.start(); }
    void playClosing() { Convention::closeStep(*this); }
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node*) { Convention::goBack(*this); }
    void keyPressed(Key) override { backButton->activate(); }

    void askForCoins();
    void serve();
    void raiseBarrier();
    void walkThrough();
    void afterPass();

    // The puzzle: SceneBianglala1_AntreMasukTiketPuzzle.cpp

    void buildPuzzle();
    /// Opens or closes the puzzle, and returns the seconds that this takes.
    float showPuzzleDialog(bool open, bool durationOnly = false);
    void openPuzzleDialog();
    void closePuzzleDialog();
    void slideInStand(int side, int shape);
    void raiseCoin(const KOIN_DATA& coin, float wait);
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void insertCoin(Sprite& coin, const Slot& slot);
    void checkPuzzle();

    bool frozen = false;
    ExitTarget exitTarget = ToMap;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    CustomerQueue queue;
    Phase phase = NoPhase;
    int passedCount = 0;
    Sprite* barrier = nullptr;
    ParticleSystem* confetti = nullptr;

    /// Holds the whole puzzle.
    ColourLayer* dimLayer = nullptr;
    std::array<Slot, 2> slots;
    std::array<KOIN_DATA, 4> coins;
    int draggedCoin = noCoin;
    Vec2 dragOffset;
};

} // namespace fair
