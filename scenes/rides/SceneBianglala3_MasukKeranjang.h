#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Sparkles.h"
#include "scenes/rides/Boarding.h"
#include "scenes/rides/FerrisWheel.h"

namespace fair {

/// The child lifts six riders from the platform into the gondolas of the Ferris wheel, as they pass with open doors.
class SceneBianglala3_MasukKeranjang : public Layer {
public:
    static Scene* scene();
    SceneBianglala3_MasukKeranjang();

private:
    friend Convention;

    static constexpr int toTheRide = 1;
    enum Occupancy { Free = 0, Taken = 99 };
    enum QueueSlot { PlatformFree = 0, PlatformTaken = 1, FirstSpotTaken = 2, BothSpotsTaken = 3 };

    struct KERANJANG_DATA : ferriswheel::Gondola {
        bool doorOpen = false;
        Occupancy occupied = Free;
    };

    struct PENUMPANG_DATA {
        boarding::RiderState state = boarding::Waiting;
        int gondolaIndex = 0;
        Skeleton* skeleton = nullptr;
    };

    void buildWheel();
    void buildCounter();

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;

    /// Opens a free gondola as it comes down to the platform, and closes it when it has passed.
    void workDoors(KERANJANG_DATA& car);
    /// Sends rider `n` to the first free place: the platform or a waiting spot.
    void showPelanggan(int n);
    void walkToPlatform(PENUMPANG_DATA& rider);
    void board(PENUMPANG_DATA& rider, int gondolaIndex);
    void dropToGround(PENUMPANG_DATA& rider, Vec2 finger);
    /// Celebrates a seated rider and counts it.
    void showParticles(Vec2 position);
    /// Moves the line up, or starts the finale when everybody is seated.
    void checkPelanggan();
    void playFinale();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    int currentCustomer = 0;
    int riderCount = ferriswheel::gondolaCount;
    int queueSlot = PlatformFree;
    EffectId footstepId = noEffect;
    /// Degrees a second.
    float wheelSpeed = 10;
    Vec2 touchOffset;
    std::vector<KERANJANG_DATA> gondolas;
    std::vector<PENUMPANG_DATA> riders;
    Sprite* wheel = nullptr;
    Sprite* counterPanel = nullptr;
    Label* counterLabel = nullptr;
    Sparkles sparkles;
};

} // namespace fair
