#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Hold.h"

namespace fair {

/// The dolphin show: the child throws the catch out of the bucket, and the dolphin leaps for every fish.
class SceneLumbaLumba5_Atraksi : public Layer {
public:
    static Scene* scene();
    SceneLumbaLumba5_Atraksi();

private:
    friend Convention;

    void buildWater();
    void buildBucket();

    void playOpening();
    void afterOpening() { unfreeze(); }
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, routes::map); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node*) { Convention::goBack(*this); }
    void keyPressed(Key) override { ButtonBackCallback(backButton); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    void throwFish(Node* fish);
    void returnFish(Node* fish, Vec2 fishHome);
    void bubbleOverBucket();
    void readyForNextFish();
    /// The dolphin leaps as it does for that type of fish, swims off to the right and comes round again.
    void animLumbaMakan(int type);
    /// The bubbles go the same way as the dolphin.
    void trailBubbles(Action way);
    void onBucketEmpty() { showResult(); }
    void showResult() { Convention::showResult(*this, 5); }

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    bool canThrow = true;
    EffectId streamId = noEffect;
    Vec2 dragStart;
    /// The first lies on top. A fish's tag is its type.
    std::vector<Ref<Sprite>> bucketFish;
    Hold draggedFish;
    Sprite* bucketBack = nullptr;
    Sprite* bucketFront = nullptr;
    Skeleton* dolphin = nullptr;
    ParticleSystem* dolphinBubbles = nullptr;
    Sprite* takeOffSplash = nullptr;
    Sprite* landingSplash = nullptr;
};

} // namespace fair
