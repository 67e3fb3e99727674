#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/HintNarration.h"
#include "scenes/common/PictureFolder.h"

#include <array>

namespace fair {

/// The run through the haunted house: it brakes in front of each of ten ghosts, and the child taps the ghost away.
/// One ghost of a visit may start a chase over hurdles, or push a challenge over the run.
class SceneRumahHantu3_DidalamRumahHantu : public Layer {
public:
    static Scene* scene();
    SceneRumahHantu3_DidalamRumahHantu();
    ~SceneRumahHantu3_DidalamRumahHantu() override;

private:
    friend Convention;

    enum RunState {
        /// At a constant speed, or braking in front of a ghost.
        RUN_CRUISING = 0,
        RUN_STOPPED = 1,
        RUN_SPEEDING_UP = 100,
        RUN_CHASE = 101,
        RUN_CHASE_ABANDONED = 1000,
    };
    enum ChaseEndPhase { Chasing = 0, ChaserFallsBack = 1, SlowingDown = 2 };
    enum HurdleTag { Standing = 1, KnockedOver = 100 };

    /// A kind of ghost.
    struct HALANGAN_DATA {
        std::string_view skeletonName;
        const char* appearAnimation;
        /// The stems of the tap animations 1 to 3, and of the sounds 1 (appeared) and 2 (beaten).
        const char* tapAnimation;
        const char* sound;
        bool isChallenge;
        float spawnScale;
        /// How far its origin lies above the middle of its box.
        float lift;

        bool hangsOnThread() const { return skeletonName == "LabaLaba"; }
        std::string voice(int number) const { return format("%s%d", sound, number); }
    };

    /// A ghost in the house.
    struct HALANGAN {
        int tapCount = 0;
        HALANGAN_DATA data;
        Skeleton* skeleton;
    };

    /// What begins anew with every chase.
    struct Chase {
        int hurdleTimer = 100;
        /// The number of the last hurdle's picture.
        int hurdleNumber = 5;
        int hurdlesToCome = 6;
        int standingHurdles = 0;
        ChaseEndPhase chaseEndPhase = Chasing;
        /// In a jump, or drifting back from one.
        bool jumping = false;
    };

    static constexpr PictureFolder pictures{"SceneRumahHantu3_DidalamRumahHantu"};
    static const std::array<HALANGAN_DATA, 9> obstacleTypes;
    /// Where the child runs, in the layout area. In the chase that is the chaser's place.
    static constexpr float runningX = 158;
    /// Where ghosts, ornaments and hurdles come in, beyond the window's right edge.
    static constexpr float entranceX = 1500;
    static constexpr Vec2 offstage{-212, 146};

    /// The place where a runner's feet are on the floor.
    static Vec2 onFloor(const Node& runner, float x);

    void playOpening();
    void afterOpening() { unfreeze(); }
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, routes::map); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void update(float seconds) override;

    // The run

    void enterHouse();
    void stopRun();
    void speedUp();
    void brake();
    float topSpeed() const { return fastLeg ? 210 : 140; }
    /// Draws whether the way to the next ghost is a fast one, and starts its timers.
    void beginLeg();
    void playFootsteps(const char* sound, bool loop);
    /// After a beaten ghost: runs on, or ends the visit.
    void checkState();

    // The house

    void buildHouse();
    void scrollHouse(float step);
    void passOrnaments(float step);
    void placeOrnament();
    /// Moves the sprites left, and removes those that are beyond `edge`.
    static void scrollAway(std::vector<Ref<Sprite>>& sprites, float step, float edge);

    // The ghosts

    void awaitGhost();
    const HALANGAN_DATA& drawGhostType();
    void spawnGhost();
    Action jumpIn(const HALANGAN& ghost);
    Action dropIn(const HALANGAN& spider);
    void moveGhosts(float step);
    void tapGhost(Vec2 finger);
    void tickle(HALANGAN& ghost);
    void defeat(const HALANGAN& ghost);
    void beginChallenge(int index);
    void takeChallengeOutcome();

    // The chase

    void startChase();
    void jump();
    void stepChase(float step);
    void driftBack(float step);
    void scanHurdles();
    void knockOver(Sprite& hurdle);
    void stumble();
    void tripChaser();
    void winChase();
    /// The chaser plays the animation at that speed, then runs on.
    void interruptChaser(const char* animation, float timeScale);
    void awaitHurdle();
    void slowDownAfterChase();
    void abandonChase();
    void resetRunners();

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    RunState runState = RUN_CRUISING;
    /// Design units a second.
    float runSpeed = 140;
    bool fastLeg = false;
    /// The timers count frames.
    int obstacleTimer = 200;
    int ornamentTimer = 190;
    int ghostCount = 0;
    bool oneChallengeLeft = true;
    int challengeIndex = 0;
    float challengeScale = 0;
    Chase chase;

    HintNarration hint;
    EffectId footstepSound = noEffect;
    EffectId narrationSound = noEffect;

    std::array<int, 4> ornamentOrder{};
    int ornamentIndex = 3;
    std::vector<HALANGAN> obstacles;
    std::vector<Ref<Sprite>> ornaments;
    std::vector<Ref<Sprite>> hurdles;

    Sprite* background1 = nullptr;
    Sprite* background2 = nullptr;
    Sprite* spiderThread = nullptr;
    Skeleton* player = nullptr;
    Skeleton* chaser = nullptr;
};

} // namespace fair
