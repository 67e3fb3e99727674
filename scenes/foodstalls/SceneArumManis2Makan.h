#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"

namespace fair {

/// The customer strolls down the street with the candy, and takes a bite at each of three taps.
class SceneArumManis2Makan : public Layer {
public:
    static Scene* scene();
    SceneArumManis2Makan();

private:
    friend Convention;

    struct StreetCopy {
        Sprite* picture;
        float shareOfSpeed;
    };

    void buildStreet();
    void buildLeaves();

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch&) override { return !frozen; }
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;

    void keepCandyInHand();
    void takeBite();
    void finishBite();
    /// Walks on after a bite.
    void animIdle();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    int character;
    int bitesTaken = 0;
    float walkSpeed = 0;
    EffectId footstepSound = noEffect;
    /// Both copies of the street's layers.
    std::vector<StreetCopy> street;
    std::vector<ParticleSystem*> leafRains;
    Skeleton* customer = nullptr;
    Sprite* stick = nullptr;
    Sprite* stickCandy = nullptr;
    /// Stands in for the stick and its candy during a bite.
    Sprite* heldCandy = nullptr;
    Sprite* hintPointer = nullptr;
};

} // namespace fair
