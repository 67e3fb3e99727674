#pragma once

#include "scenes/hauntedhouse/Challenge.h"

namespace fair {

/// The skeleton's puzzle: the child drags five bones of its leg, its arm or its chest onto their outlines.
class SceneRumahHantu7_Tengkorak : public Layer {
public:
    static Scene* scene();
    SceneRumahHantu7_Tengkorak();

private:
    friend Convention;
    friend Challenge;

    enum BoneTag { OnPanel = 1, InHand = 11, JumpingBack = 99, Placed = 100 };
    static constexpr int boneCount = 5;
    static constexpr int noBone = -1;

    void buildPuzzle();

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

    /// Brings in the figure, its outlines and the panel with the bones.
    void updateStage();
    void pickUp(int index, Vec2 finger);
    void placeBone(int index);
    void returnBone(int index);
    /// After a placed bone: lets the child go on, or wins.
    void checkStage();
    void win();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    /// The part of the skeleton: 0 legs, 1 arms, 2 chest.
    int stage;
    int dragIndex = noBone;
    /// The way of the bone to the finger that has just taken it.
    ActionId glide{};

    /// The bones A to E, and their outlines.
    std::array<Sprite*, boneCount> listTulang{};
    std::array<Sprite*, boneCount> listPuzzle{};
    Sprite* partPicture = nullptr;
    Sprite* panelTulang = nullptr;
    Skeleton* tengkorak = nullptr;
    ParticleSystem* dragTrail = nullptr;
};

} // namespace fair
