#pragma once

#include "scenes/common/Convention.h"
#include "scenes/common/RideTimer.h"
#include "scenes/rides/FerrisWheel.h"

namespace fair {

/// The child drives the Ferris wheel with a lever for a minute, by night and under fireworks.
class SceneBianglala4_PutarBianglala : public Layer {
public:
    static Scene* scene();
    SceneBianglala4_PutarBianglala();

private:
    friend Convention;

    static constexpr int rideOver = 1;
    /// Degrees a second with the lever at its start.
    static constexpr float baseSpeed = 20;

    struct GlowingGondola : ferriswheel::Gondola {
        ParticleSystem* trail = nullptr;
    };

    void buildNight();
    void buildControls();
    void buildWheel();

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

    void cheer();
    void shake();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    float wheelSpeed = baseSpeed;
    float lastLeverSpeed = 0;
    bool shaking = false;
    float touchOffset = 0;
    std::vector<GlowingGondola> gondolas;
    Sprite* wheel = nullptr;
    Sprite* wheelStand = nullptr;
    Sprite* speedLever = nullptr;
    Sprite* speedCursor = nullptr;
    /// Tagged `Ready` while he may cheer.
    Skeleton* attendant = nullptr;
    RideTimer* timer = nullptr;
    Sprite* hintPointer = nullptr;
};

} // namespace fair
