#pragma once

#include "scenes/common/Convention.h"
#include "scenes/common/HintNarration.h"

#include <array>

namespace fair {

/// The cotton-candy stall: the child picks a flavour and a shape, spins the candy and hands it to the customer.
class SceneArumManis1BuatArumManis : public Layer {
public:
    static Scene* scene();
    SceneArumManis1BuatArumManis();

private:
    friend Convention;
    enum ExitTarget { ToMap = 0, ToEating = 1 };
    enum class Phase { Opening = 0, Flavour = 1, Shape = 2, Machine = 3, HandOver = 4 };
    static constexpr int choiceCount = 4;
    using Choices = std::array<Sprite*, choiceCount>;

    void buildChoices();
    void buildMachine();
    void buildOrder();

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    void beginPhase(Phase next);
    /// The cups or the shape icons, whichever the phase offers.
    const Choices& choices() const { return phase == Phase::Flavour ? sugarCups : shapeIcons; }
    void lift(int index);
    void putBack(int index);
    void takeFlavour(int flavour);
    void pourSugar();
    void takeShape(int shape);
    void pressMachine();
    void spinCandy();
    void presentCandy();
    void handOver();

    bool frozen = false;
    ExitTarget exitTarget = ToMap;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Phase::Opening;
    /// The cup or shape icon under the finger, or -1.
    int pickedIndex = -1;
    HintNarration hint;
    Choices sugarCups{};
    Choices cupShadows{};
    Choices shapeIcons{};
    Skeleton* customer = nullptr;
    Sprite* speechBubble = nullptr;
    Sprite* hintPointer = nullptr;
    Sprite* stick = nullptr;
    Sprite* candy = nullptr;
    Sprite* machineFront = nullptr;
    Sprite* machineButton = nullptr;
    ParticleSystem* sugarSparkle = nullptr;
};

} // namespace fair
