#pragma once

#include "engine/nodes/DrawNode.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/booths/CoinPayment.h"
#include "scenes/common/Convention.h"
#include "scenes/common/PictureFolder.h"

namespace fair {

/// The fishing booth: the child pays the octopus, and has two minutes to land the seven fish of a turning pond.
class SceneTangkapIkan1_MemancingIkan : public Layer {
public:
    static Scene* scene();
    SceneTangkapIkan1_MemancingIkan();

private:
    friend Convention;

    static constexpr PictureFolder pictures{"SceneTangkapIkan1_MemancingIkan"};
    static constexpr int fishCount = 7;
    static constexpr int fishDesigns = 3;
    static constexpr float lineLength = 100;
    static constexpr float fullTimer = 96.5f;

    enum Phase { Paying = 0, Fishing = 1, FishOnHook = 2, Result = 4, Biting = 5, Between = 99 };
    enum Exit { Back = Convention::wayBack, Finished = 1 };
    /// A fish bites only while it snaps.
    enum MouthState { Shut = 0, Gasping = 1, Snapping = 2, Caught = 3 };
    /// The tags of `timerBar`.
    enum TimerState { NotStarted = 1, Running = 99, Over = 100 };

    struct IKAN_DATA {
        int design = 1;
        MouthState mouthState = Shut;
        Skeleton* skeleton = nullptr;
        Sprite* hole = nullptr;
    };

    static std::string fishFigure(int design) { return format("IkanMegapMegap%d", design); }

    void buildPond();
    void buildTimer();
    void buildRod();
    void buildPayment();

    void playOpening();
    void afterOpening();
    void playClosing() { Convention::close(*this); }
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    /// Takes touches again, for that phase. Nothing leads back from the result.
    void resume(Phase next);
    void ButtonBackCallback(Node*) { Convention::goBack(*this); }
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;

    // Paying

    /// Brings the octopus up, or sends it away.
    void showGurita(bool open);
    void greetWithOctopus();
    void handOutRod();
    void checkCoins();

    // Fishing

    /// One step of that fish's mouth cycle; it schedules the next.
    void aniIkan(int index);
    bool rodTakesTouches() const { return phase == Fishing || phase == FishOnHook; }
    void pickRod(Vec2 finger);
    void moveRod(Vec2 finger);
    void releaseRod();
    void startTimer();
    void pulseTimer();
    void checkBite();
    void bite(int index);
    void dropFish();
    /// Goes on, or ends the visit, when the rod is back from the basket.
    void checkFish();
    /// Acts once, whether the timer or the last fish calls it first.
    void showResult();

    bool frozen = false;
    Exit exitTarget = Back;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Between;
    /// Degrees a second.
    float pondSpeed = 2;
    int hookedFish = 0;
    bool tickStarted = false;
    Vec2 grabOffset;
    /// From the hook to the fish that hangs from it.
    Vec2 hangOffset{0, -44};
    std::array<IKAN_DATA, fishCount> pondFish;
    std::vector<Sprite*> landedFish;

    Sprite* pond = nullptr;
    Sprite* timerBar = nullptr;
    ProgressTimer* timerFill = nullptr;
    Sprite* basket = nullptr;
    Sprite* hook = nullptr;
    Sprite* rod = nullptr;
    DrawNode* fishingLine = nullptr;
    Skeleton* hangingFish = nullptr;
    CoinPayment* dimLayer = nullptr;
    Sprite* octopus = nullptr;

    PhysicsWorld physics;
    PhysicsBody* hookBody = nullptr;
    PhysicsBody* rodTipBody = nullptr;
};

} // namespace fair
