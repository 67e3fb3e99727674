#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/HintNarration.h"
#include "scenes/common/PictureFolder.h"
#include "scenes/common/RideTimer.h"
#include "scenes/common/Sparkles.h"
#include "scenes/rides/Boarding.h"

namespace fair {

/// The pirate ship: the child seats four riders, refuels the machine, and swings the ship with a lever for a minute.
class SceneKoraKora3_Naik : public Layer {
public:
    static Scene* scene();
    SceneKoraKora3_Naik();

private:
    friend Convention;

    static constexpr PictureFolder pictures{"SceneKoraKora3_Naik"};
    static constexpr int riderCount = 4;
    static constexpr int rideOver = 1;
    /// The depths on the background layer. Seat 1 is one above seat 0.
    enum Depth { SeatedZ = 2, ShipZ = 4, PropZ = 5, DraggedZ = 6 };
    enum Phase { Opening = 0, Boarding = 1, Refuelling = 2, Riding = 3, Result = 4 };
    enum QueueSlot { PlatformFree = 0, PlatformTaken = 1, SpotTaken = 2 };
    enum MachineRole { OnStage = 0, InDialog = 1, Controller = 2 };

    struct PENUMPANG_DATA {
        bool scared = false;
        int chara = 0;
        int cart = 0;
        int seat = 0;
        boarding::RiderState state = boarding::Waiting;
        Skeleton* skeleton = nullptr;
    };

    struct KERETA_DATA {
        /// The riders in the cart or on their way into it, and so the next free seat.
        int count = 0;
        Node* area = nullptr;
        /// From the middle of the area.
        std::array<Vec2, 2> seatOffset;
    };

    struct MESIN_DATA {
        Sprite* base = nullptr;
        Sprite* lever = nullptr;
        Sprite* meter = nullptr;
        Sprite* needle = nullptr;
        Sprite* meterCover = nullptr;
        ProgressTimer* fuelBar = nullptr;
    };

    void buildShip();
    void buildStage();
    static MESIN_DATA buildMachine(Node& parent, Vec2 at, float scale);

    void playOpening();
    void afterOpening();
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, routes::map); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;

    // Boarding

    /// Sends rider `i` to the first free place: the platform or the waiting spot.
    void showPelanggan(int i);
    void walkToPlatform(PENUMPANG_DATA& rider);
    void walkToWaitingSpot(Skeleton& figure);
    void pickUpRider(Vec2 finger);
    void releaseRider(Vec2 finger);
    void jumpIntoCart(PENUMPANG_DATA& rider, int cart);
    void sitDown(PENUMPANG_DATA& rider);
    void dropToGround(PENUMPANG_DATA& rider, Vec2 finger);
    /// Where the rider's seat is now, on the background layer.
    Vec2 seatOf(const PENUMPANG_DATA& rider) const;
    /// Moves the line up, or goes on to the refuelling when everybody is seated.
    void checkPelanggan();

    // Refuelling

    void buildFuelDialog();
    void warnOfEmptyTank();
    /// Opens the refuelling dialog, or celebrates the full tank and closes it.
    void showBBMDialog(bool open);
    void bringJerrycan();
    void celebrateFullTank();
    void pickUpJerrycan(Vec2 finger);
    void releaseJerrycan();
    void pour();

    // Riding

    /// Raises the view and brings in the lever.
    void showController();
    /// Points the lever at the finger. False when the finger is too low for that.
    bool steerLever(Vec2 finger);
    void startTimer();
    void swingWithRiders();
    /// One swing, to the left (+1) or to the right (-1).
    void aniKora(int direction);
    /// False in the last seconds, when the ride starts no more sounds.
    bool hasTimeLeft() const;
    void creak();
    void frighten();
    void endSwing();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Opening;
    QueueSlot queueSlot = PlatformFree;
    int currentCustomer = 0;
    /// Degrees to either side.
    float amplitude = 0;
    bool swinging = false;
    bool shaking = false;
    HintNarration hint;
    Sparkles sparkles;
    EffectId creakSoundId = noEffect;
    EffectId footstepId = noEffect;
    EffectId footstepId2 = noEffect;
    std::vector<PENUMPANG_DATA> riders;
    std::vector<KERETA_DATA> carts;
    std::array<MESIN_DATA, 3> machines;

    Layer* background = nullptr;
    Sprite* ship = nullptr;
    Sprite* pole = nullptr;
    Sprite* sun = nullptr;
    Skeleton* attendant = nullptr;
    /// Tagged `Ready` until the lever is first touched.
    RideTimer* timer = nullptr;
    Layer* dimming = nullptr;
    Sprite* jerrycan = nullptr;
    Sprite* arrow = nullptr;
};

} // namespace fair
