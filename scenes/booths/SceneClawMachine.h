#pragma once

#include "engine/audio/Audio.h"
#include "scenes/booths/DollPile.h"
#include "scenes/common/Convention.h"
#include "scenes/common/PictureFolder.h"

namespace fair {

/// The child feeds the machine its coins, and then has three tries at a doll with the claw.
class SceneClawMachine : public Layer {
public:
    static Scene* scene();
    SceneClawMachine();

private:
    friend Convention;

    static constexpr PictureFolder pictures{"SceneClawMachine"};
    static constexpr int none = -1;

    void buildMachine();
    void buildControls();

    void playOpening();
    void afterOpening() { unfreeze(); }
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, routes::map); }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { ButtonBackCallback(backButton); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;

    // The coins

    void buildCoins(int count);
    /// Opens or closes the close-up of the slot, and returns how long that takes.
    float setupCoin(bool open, bool durationOnly = false);
    void zoomOnSlot();
    void zoomBack(float wait);
    void pickCoin(Vec2 finger);
    void releaseCoin(Sprite& coin, Vec2 home);
    /// Hands over to the claw once the last coin is in.
    void checkCoin();

    // The claw

    /// Holds down the arrow under the finger, if there is one.
    void pressArrow(Vec2 finger);
    void steer();
    /// Pops the controls in while they can be used, and out while they cannot.
    void popControls();
    void ButtonDropCallback(Node* sender);
    /// A step that replaces the claw's looping sound.
    Action loopSound(const char* sound);
    /// The catch, at the bottom of a drop.
    void checkCollClaw();
    /// Lets go over the chute.
    void dropCaught();
    void deliverDoll(Action endTry);
    /// Closes a try, and after the third the visit.
    void checkSate();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Layer* machineLayer = nullptr;
    ColourLayer* dimLayer = nullptr;
    Sprite* coinCover = nullptr;
    /// Its position is the claw's grip point.
    Sprite* pole = nullptr;
    Sprite* clawLeft = nullptr;
    Sprite* clawRight = nullptr;
    Sprite* caughtSprite = nullptr;
    Sprite* arrowPanel = nullptr;
    Sprite* buttonLeft = nullptr;
    Sprite* buttonRight = nullptr;
    Button* dropButton = nullptr;

    Rect coinSlot;
    std::vector<Vec2> coinHomes;
    std::vector<Sprite*> coins;
    DollPile dolls;

    bool controlsOn = false;
    bool leftHeld = false;
    bool rightHeld = false;
    bool dropping = false;
    int draggedCoin = none;
    int caughtIndex = DollPile::none;
    int tries = 0;
    EffectId loopSoundId = noEffect;
};

} // namespace fair
