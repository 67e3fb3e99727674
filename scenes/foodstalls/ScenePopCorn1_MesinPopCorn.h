#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Hold.h"

namespace fair {

/// The popcorn machine: the child opens its door, puts corn and oil into the pot, switches it on and watches it pop.
class ScenePopCorn1_MesinPopCorn : public Layer {
public:
    static Scene* scene();
    ScenePopCorn1_MesinPopCorn();

private:
    friend Convention;
    enum ExitTarget { ToMap = 0, ToStall = 1 };
    enum class Phase { Opening = 0, Door = 1, Filling = 2, Switch = 3 };
    /// The tags of the spoon and the bottle, beside those of `DragTag`.
    enum ItemTag { Returning = 10, InUse = 11 };

    void buildMachine();
    void buildIngredients();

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
    /// Pops one kernel.
    void update(float seconds) override;

    void openDoor();
    /// Zooms in on the pot, or out again. Returns how long that takes.
    float setupMachine(bool zoomIn, bool durationOnly = false);
    void beckon(Node* item);
    void pickUp(Node* item, Vec2 point);
    void putBack(Node* item);
    /// Carries the item over the pot, has it do its `work`, and brings it home with its `landing`.
    void useItem(Node* item, Vec2 overPot, float tilt, Action work, Action landing);
    Action tipCorn();
    Action pourOil();
    void addOilDrops();
    /// Closes the machine when both ingredients are in.
    void checkState();
    void switchOn();
    void shake();

    bool frozen = false;
    ExitTarget exitTarget = ToMap;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Phase::Opening;
    bool popping = false;
    EffectId popSoundId = noEffect;
    Hold hold;
    ParticleSystem* dragTrail = nullptr;
    Sprite* hintPointer = nullptr;

    /// Holds all that is zoomed.
    Layer* machineLayer = nullptr;
    Sprite* potPole = nullptr;
    Sprite* potBack = nullptr;
    Sprite* potCorn = nullptr;
    Sprite* potFront = nullptr;
    Sprite* door = nullptr;
    Sprite* topCase = nullptr;
    Sprite* offButton = nullptr;
    Sprite* onButton = nullptr;
    Sprite* spoon = nullptr;
    Sprite* spoonCorn = nullptr;
    Sprite* sack = nullptr;
    Sprite* bottle = nullptr;
    Sprite* bottleShadow = nullptr;
    /// Those in the pot come first.
    std::vector<Sprite*> heaps;
};

} // namespace fair
