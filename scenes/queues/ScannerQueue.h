#pragma once

#include "scenes/common/Convention.h"
#include "scenes/common/HintNarration.h"
#include "scenes/common/PictureFolder.h"
#include "scenes/common/Sparkles.h"
#include "scenes/queues/CustomerQueue.h"

#include <array>

namespace fair {

/// The queue of the carousel.
struct SceneKomediPutar1_AntreTiket {
    static Scene* scene();
};

/// The queue of the dolphin show.
struct SceneLumbaLumba1_AntreTiket {
    static Scene* scene();
};

/// A queue whose tickets are checked with a scanner. One customer's ticket is torn, and is mended as a puzzle.
class ScannerQueue : public Layer {
public:
    static constexpr int pieceCount = 9;

    /// All in which the carousel's queue and the dolphin show's differ. Places are in the layout area.
    struct Venue {
        const char* className;
        int fewestCustomers;
        int mostCustomers;
        int leastRiders;
        float walkBase;
        int theme;
        const char* narration;

        PictureFolder pictures;
        const char* background;
        const char* counterBack;
        const char* counterFront;
        const char* sign;
        const char* signLights;
        Vec2 scannerSign;
        std::vector<PictureFolder::Prop> foreground;

        Vec2 handPlace;
        std::array<Vec2, pieceCount> gridCentres;
        /// Whether the screen freezes when something is picked up, or only when it is let go of.
        bool freezesWhileDragging;
        bool hintsWhileScannerHeld;

        float closingDelay;
        Scene* (*nextStep)();
    };

    /// The venue must outlive the screen.
    explicit ScannerQueue(const Venue& venue);

private:
    friend Convention;

    enum Phase { NoPhase = 0, Scanning = 1, Mending = 2, Leaving = 100 };
    enum ExitTarget { ToMap = Convention::wayBack, ToRide = 1 };
    enum SlotTag { Empty = 1, Placed = 99 };
    static constexpr int noPiece = -1;

    /// What a customer brings to the counter.
    struct Ticket {
        int number;
        bool torn = false;
    };

    void buildScenery();
    void buildScannerSign();

    void playOpening();
    void afterOpening() { queue.start(); }
    void playClosing() { Convention::closeStep(*this); }
    void afterClosing() { Convention::leaveStep(*this, venue.nextStep); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node*) { Convention::goBack(*this); }
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;

    /// After a scan, and again after the puzzle: on to the puzzle, or the customer passes.
    void scannerDone();
    void letCustomerPass();
    void checkPelanggan();

    // The scanner: ScannerQueueScanner.cpp

    void buildScannerDialog();
    /// Opens or closes the dialog, and returns the seconds that this takes.
    float showScannerDialog(bool open, bool durationOnly = false);
    void openScannerDialog();
    void closeScannerDialog();
    void holdOutHand();
    void offerHint();
    void pickUpScanner(Vec2 finger);
    void putScannerBack();
    bool beamIsOnTicket() const;
    void setScanRunning(bool running);

    // The puzzle: ScannerQueuePuzzle.cpp

    void buildPuzzle();
    float showPuzzleDialog(bool open, bool durationOnly = false);
    void openPuzzleDialog();
    void closePuzzleDialog();
    /// Puts the next piece of the order on loose spot `n`.
    void showTile(int n);
    void pickUpPiece(Vec2 finger);
    void dropPiece(Vec2 finger);
    void checkPlacement(int freedSpot);

    const Venue& venue;
    bool frozen = false;
    ExitTarget exitTarget = ToMap;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    CustomerQueue queue;
    /// One for each customer.
    std::vector<Ticket> tickets;
    Phase phase = NoPhase;
    HintNarration hint;
    ColourLayer* dimLayer = nullptr;

    Layer* scannerDialog = nullptr;
    Sprite* scannerPanel = nullptr;
    Sprite* hand = nullptr;
    Sprite* wristband = nullptr;
    Sprite* ticket = nullptr;
    /// Where the wristband and its ticket lie in the hand, before each hand's own correction.
    Vec2 wristHome;
    Sprite* scanner = nullptr;
    Sprite* trigger = nullptr;
    Sprite* beam = nullptr;
    /// The lower-left corner of the part of the beam that reads.
    Node* beamMarker = nullptr;
    Vec2 dragOffset;
    bool scanRunning = false;
    EffectId scanSound = noEffect;

    Layer* puzzleLayer = nullptr;
    Sprite* puzzlePanel = nullptr;
    Sprite* mendedTicket = nullptr;
    std::array<Sprite*, pieceCount> gridPieces{};
    /// Each is tagged with the index of the piece that it shows.
    std::array<Sprite*, 3> loosePieces{};
    std::array<int, pieceCount> pieceOrder{};
    int piecesHandedOut = 0;
    int draggedPiece = noPiece;
    Sparkles sparkles;
};

} // namespace fair
