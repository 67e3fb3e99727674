#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Sparkles.h"
#include "scenes/hauntedhouse/Challenge.h"

namespace fair {

/// The long-haired ghost's challenge: the child combs her, cleans her face and gives her a mask, with five tools.
class SceneRumahHantu4_Kuntilanak : public Layer {
public:
    static Scene* scene();
    SceneRumahHantu4_Kuntilanak();

private:
    friend Convention;
    friend Challenge;

    enum Step { Opening = 0, Comb = 1, WipeDirt = 2, Pluck = 3, PaintMask = 4, WipeMask = 5, Groomed = 6 };

    /// A messy strand of hair, which follows a bone of the ghost.
    struct RAMBUT_MBAK_KUNTI {
        Sprite* sprite;
        std::string boneName;
        int kind;
    };

    void buildFace();
    void buildHair();

    void playOpening();
    void afterOpening();
    void playClosing() { Challenge::close(*this); }
    void afterClosing() { Challenge::returnToRun(*this); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node*) { Challenge::giveUp(*this); }
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;

    /// Slides the hand with the tool in or out, and returns how long that takes.
    float setTangan(bool show);
    /// Brings in the tool with that index; without `show`, after the present one has slid out.
    void updateAlat(bool show, int index);
    /// The tool jumps back into the hand.
    void returnTool(float wait, std::function<void()> then);
    void putToolDown();

    // One move of the finger with each tool. They return whether the step is done.
    bool work(Vec2 finger);
    bool comb(Vec2 finger);
    bool wipeDirt(Vec2 finger);
    bool pluck();
    bool paintMask(Vec2 finger);
    bool wipeMask(Vec2 finger);

    void finishStep();
    void dryMask();
    void win();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Step stepAlat = Opening;
    /// The tool is in an animation, and does not follow the finger.
    bool alatBusy = false;
    bool fingerDown = false;
    /// The way of the tool to the finger that has just taken it.
    ActionId pickUp{};
    EffectId tickSoundId = noEffect;
    Sparkles sparkles;

    Skeleton* mbakKunti = nullptr;
    /// The mask. The dirt and the pimples are its children, and show while it is still transparent.
    Sprite* masker = nullptr;
    Sprite* alat = nullptr;
    Sprite* tangan = nullptr;
    /// Unseen: where the tweezers pluck.
    Node* pinsetTip = nullptr;
    std::vector<RAMBUT_MBAK_KUNTI> listRambut;
    std::vector<Sprite*> listKotoran;
    std::vector<Sprite*> listJerawat;
};

} // namespace fair
