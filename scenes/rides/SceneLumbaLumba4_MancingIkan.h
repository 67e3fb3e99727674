#pragma once

#include "engine/nodes/DrawNode.h"
#include "scenes/common/Convention.h"
#include "scenes/common/RideTimer.h"

namespace fair {

/// Two children fish from the jetty for a minute, each for one half of the screen. Their catch feeds the dolphin.
class SceneLumbaLumba4_MancingIkan : public Layer {
public:
    /// The state of a line, held in its tag.
    enum STATE_SENAR { SENAR_IDLE = 0, SENAR_CAST = 1, SENAR_REEL = 2, SENAR_LANDED = 3 };

    static Scene* scene();
    SceneLumbaLumba4_MancingIkan();

private:
    friend Convention;

    enum Exit { ToMap = Convention::wayBack, ToShow = 1 };
    enum LandingTag { Undecided = 0, Decided = 1 };

    /// One angler with all the gear.
    struct Tackle {
        int character = 0;
        Skeleton* angler = nullptr;
        Sprite* rod = nullptr;
        Node* tipMarker = nullptr;
        DrawNode* line = nullptr;
        /// Stands in for the fish that has bitten.
        Ref<Skeleton> hookedFish;
        ParticleSystem* hookBubbles = nullptr;
        Vec2 tipPos;
        Vec2 hookPos;
        Vec2 targetPos;
        /// How far the hook goes in a frame, along each axis.
        Vec2 hookStep;

        bool isHookOut() const { return line->tag() == SENAR_CAST || line->tag() == SENAR_REEL; }
        /// Takes the hook one step towards `goal`, and redraws the line.
        void moveHook(Vec2 goal);
    };

    void buildTackle(int side, int character);

    void playOpening();
    void afterOpening() { unfreeze(); }
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { ButtonBackCallback(backButton); }
    bool touchBegan(const Touch& touch) override;
    void update(float seconds) override;

    // The sea and the clock

    void generateIkan(float dt);
    /// Forgets the fish that have swum across or were hooked.
    void clearIkan(float dt);
    /// The anglers fidget when nothing was cast since the last check.
    void checkIdling(float dt);
    void releaseBubble();
    void startTimer();
    void onTimerStopped();
    /// Hands the catch to the show.
    void showResult();

    // The lines

    void cast(Tackle& tackle, Vec2 aim);
    void hook(Tackle& tackle, Skeleton& fish);
    void advanceLine(Tackle& tackle);
    void reelIn(Tackle& tackle);
    /// The bubbles behind a hook, and the splash where it crosses the surface.
    void stirWater();
    void swingIntoBucket(Tackle& tackle);
    void letEscape(Tackle& tackle);
    void showPartEmber();

    bool frozen = false;
    int exitTarget = ToMap;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;
    Sprite* hintPointer = nullptr;
    RideTimer* timer = nullptr;

    /// Left, then right.
    std::array<Tackle, 2> tackles;
    Sprite* bucket = nullptr;
    std::array<Sprite*, 2> frontWater{};
    std::array<Sprite*, 2> pool{};
    /// Oldest first.
    std::vector<Ref<Skeleton>> fishList;
    std::vector<std::string> caughtFish;
    std::vector<ActionId> periodicChecks;
    bool idleSinceCheck = true;
    bool timeUp = false;
    bool tickPlaying = false;
};

} // namespace fair
