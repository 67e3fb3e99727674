#pragma once

#include "engine/audio/Audio.h"
#include "scenes/hauntedhouse/Challenge.h"

namespace fair {

/// The cannon challenge: the cannon fires by itself, and the child aims it until the green ghost is hit five times.
class SceneRumahHantu5_ButoIjo : public Layer {
public:
    static Scene* scene();
    SceneRumahHantu5_ButoIjo();

private:
    friend Convention;
    friend Challenge;

    enum BulletTag { Flying = 1, Bursting = 99 };

    /// A bullet, with the unit vector of its flight.
    struct PELURU {
        Vec2 direction;
        Sprite* sprite;
        ParticleSystem* trail;
    };

    void buildLifeBar();
    void buildCannon();

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing() { Challenge::returnToRun(*this); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node*) { Challenge::giveUp(*this); }
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void update(float seconds) override;

    void aimAt(Vec2 finger);
    /// A tick of the shot timer.
    void shootingBullet();
    void fire();
    void patrol();
    void moveBullets(float seconds);
    void takeHit(Sprite& bullet);
    void drainLife();
    void win();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    int hitsLeft = 5;
    /// 1 to the right, -1 to the left.
    int ghostDirection = 1;
    /// Design units a frame.
    float ghostStep = 5;
    int shotTick = 0;
    ActionId shotTimer{};
    Vec2 aimPoint;
    EffectId launchSound = noEffect;
    std::vector<PELURU> bullets;

    Skeleton* ghost = nullptr;
    Sprite* cannon = nullptr;
    ProgressTimer* lifeBar = nullptr;
    Sprite* lifeIcon = nullptr;
    ParticleSystem* muzzleFlash = nullptr;
    /// Unseen: where the ghost can be hit, and where the bullets leave the cannon.
    Node* hitBox = nullptr;
    Node* muzzle = nullptr;
};

} // namespace fair
