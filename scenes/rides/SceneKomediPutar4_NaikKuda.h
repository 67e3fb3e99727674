#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/HintNarration.h"
#include "scenes/common/Hold.h"
#include "scenes/common/PictureFolder.h"
#include "scenes/common/RideTimer.h"
#include "scenes/common/Sparkles.h"

namespace fair {

/// The carousel: six riders are lifted onto the horses as they pass in front, then the child plays the light show.
class SceneKomediPutar4_NaikKuda : public Layer {
public:
    static Scene* scene();
    SceneKomediPutar4_NaikKuda();

private:
    friend Convention;

    enum RiderTag { Walking = 0, Waiting = 1, Dragged = 2, Falling = 3, Seated = 4 };
    enum PoleTag { Free = 0, Taken = 1 };
    /// A pole's z, on either side of the central column's.
    enum Pass { BackPass = 0, FrontPass = 2 };

    static constexpr PictureFolder pictures{"SceneKomediPutar4_NaikKuda"};
    static constexpr int horseCount = 6;
    static constexpr unsigned cameraFlag = 2;

    // The turning carousel

    void buildCarousel();
    void buildPole(int index);
    void buildCanopy();
    /// The step of a pole's circuit at either end of the track.
    static Action turnInto(Sprite* pole, Pass pass);
    /// Turns the pole's horse, and its rider with it, the way that the pole is going.
    static void updateKuda(Node* pole, bool front);

    // Opening, closing and input

    void playOpening();
    void afterOpening();
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, routes::map); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override { hold.follow(touch.location); }
    void touchEnded(const Touch& touch) override;

    // The riders

    /// Sends the next rider if none is on stage, and looks again every two seconds until all are sent.
    void generatePelanggan();
    void showPelanggan(Skeleton* newcomer);
    /// Walks the rider from where it stands to `spotX`, where it waits.
    void walkToSpot(std::function<void()> onArrival);
    /// The pole whose horse would take the rider now, or null.
    Sprite* poleUnderRider() const;
    void seatRider(Sprite* pole);
    void dropRider();

    // The light show

    void buildLightShow();
    void showPanelButtonLampu();
    void startLamps();
    void startFireworks();
    /// Moves the panel and its buttons by `rise`.
    void slidePanel(float rise, std::function<void()> then);
    void ButtonLampuCallback(Node* sender);
    void onTimerStopped();
    void showResult() { Convention::showResult(*this, 3); }

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    EffectId footstepId = noEffect;
    float spotX;
    float walkBaseY = 0;
    /// The one who is not yet seated; its character is the last of `sentRiders`.
    Skeleton* rider = nullptr;
    Hold hold;
    std::vector<int> riderChars;
    std::vector<int> sentRiders;
    std::array<Sprite*, horseCount> poles{};
    Sparkles sparkles;

    std::vector<Sprite*> lamps;
    Sprite* lampPanel = nullptr;
    Menu* lampMenu = nullptr;
    std::vector<Button*> lampButtons;
    RideTimer* lampTimer = nullptr;
    ParticleSystem* confetti = nullptr;
    HintNarration hint;
};

} // namespace fair
