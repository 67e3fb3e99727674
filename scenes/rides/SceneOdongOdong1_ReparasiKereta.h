#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Hold.h"
#include "scenes/common/Sparkles.h"

#include <array>

namespace fair {

class RideTimer;

/// The whole pedal-train attraction: the child mends the train in its garage, stokes it, seats three passengers and
/// drives it for a minute.
class SceneOdongOdong1_ReparasiKereta : public Layer {
public:
    static Scene* scene();
    SceneOdongOdong1_ReparasiKereta();

private:
    friend Convention;

    enum Phase {
        Opening = 0,
        Hammering = 1,
        Drilling = 2,
        Brushing = 3,
        FittingWheels = 4,
        Stoking = 5,
        Boarding = 6,
        RunUp = 7,
        Riding = 8,
        RideOver = 100,
    };

    /// Each of the two hints repeats until the child has taken the tool that it asks for.
    enum NarrationState {
        RepairHintDue = 0,
        RepairHintPlayed = 99,
        HammerTaken = 1,
        CoalHintDue = 2,
        CoalHintPlayed = 100,
        ShovelTaken = 3,
    };

    enum PassengerState { NotCalled = 0, WalkingIn = 1, Waiting = 2, Carried = 3, Seated = 4 };
    enum Spot { LeftSpot = 0, RightSpot = 1 };
    static constexpr int none = -1;

    /// The locomotive or a carriage.
    struct RANGKAIAN_DATA {
        Sprite* body;
        std::vector<Ref<Sprite>> wheels{};
        std::vector<Ref<Sprite>> scratches{};
    };

    struct PENUMPANG_DATA {
        int chara;
        int spot;
        PassengerState state;
        Skeleton* skeleton;
    };

    // Opening, closing and input
    void playOpening();
    void bringInTools();
    void afterOpening();
    void showResult();
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, routes::map); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void update(float seconds) override;
    void repeatHint(NarrationState due, NarrationState played, const char* narration);

    // ...Layout.cpp
    void buildBackground();
    void buildTools();
    void buildCoal();
    void buildControls();
    void buildTrain();
    void equipLocomotive(Sprite* locomotive);
    void loseWheels();
    void buildHitAreas();
    void buildParticles();
    void buildFigures();

    // ...Repair.cpp: from one step to the next
    /// Judges the present step after each piece of work, and moves on when it is complete.
    void checkHasBeenFixed();
    /// The same as a step of a timeline.
    Action thenCheck();
    void checkCarriages();
    /// Shrinks one tool back into the box, and a moment later begins the next phase, with its tool if it has one.
    void changeTool(Sprite* used, Sprite* next, Phase nextPhase);
    void checkWheels();
    void bringInCoal();
    void checkCoal();
    /// Swings the furnace's lid round its hinge.
    Action swingLid(bool open);
    void startEngine();
    void setSmoke(float puffRate, float smokeRate);

    // ...Tools.cpp
    /// The tool of the present phase, or null.
    Sprite* currentTool() const;
    /// The wiggle of the tool that may be picked up.
    void aniAlatIdle(Sprite* tool);
    void takeTool(Vec2 finger);
    void releaseTool();
    /// A step of the tool's own timeline: it hops back to where it is kept.
    Action putBack(Sprite* tool);
    /// Lets the tool in the hand do its job on whatever it touches.
    void useTool();
    void strike(Sprite* carriage, Vec2 hammerOffset, float rise, float hammerRest);
    void standUp(Sprite* carriage, float rise);
    void drillChimney();
    void straightenChimney();
    void wearScratches();
    void tipCoal();

    // ...Wheels.cpp
    void takeWheel(Vec2 finger);
    void dropWheel();
    /// The bare axle that takes the wheel where it is now, or null.
    Sprite* slotFor(const Sprite& wheel) const;
    void fitWheel(Sprite* wheel, Sprite* slot);
    void returnWheel(Sprite* wheel, Vec2 spot);

    // ...Boarding.cpp
    /// Calls that passenger in to the first free waiting spot, if there is one.
    void showPenumpang(int n);
    Vec2 getStarterPos(int spot) const;
    void takePassenger(Vec2 finger);
    void dropPassenger(Vec2 finger);
    void seat(PENUMPANG_DATA& passenger, Sprite* carriage);
    void letFall(PENUMPANG_DATA& passenger);
    /// Sets off when everybody sits, and otherwise calls in who is still to come.
    void checkPassenger();

    // ...Ride.cpp
    void startRunUp();
    void drive(float seconds);
    void scrollLandscape(float travelled);
    /// A dinosaur comes into the landscape once the timer is below `fromPercentage`, and greets once a pass.
    void passDinosaur(Skeleton* dinosaur, float fromPercentage, const char* voice, const char* greeting);
    void startRide();
    void flyBird();
    void takeLever(Vec2 finger);
    void moveLever(Vec2 finger);

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Opening;
    NarrationState narrationState = RepairHintDue;
    EffectId narrationId = noEffect;
    Sparkles sparkles;
    /// In design units a second.
    float trainSpeed = 0;
    static constexpr float topSpeed = 350;
    int missingWheelCount = randomInt(2, 3);
    int coalLoadsLeft = 5;
    int draggedWheel = none;
    int draggedPassenger = none;
    /// From the finger to the wheel, passenger or lever that it holds.
    Vec2 touchOffset;
    Hold heldTool;
    Vec2 lidPosition;
    std::array<bool, 2> spotTaken{};

    std::vector<RANGKAIAN_DATA> trainParts;
    /// The wheels of all parts. They and the loose wheels are tagged with the index of their part.
    std::vector<Ref<Sprite>> wheelSlots;
    std::vector<Ref<Sprite>> looseWheels;
    std::vector<Vec2> looseWheelSpots;
    std::vector<PENUMPANG_DATA> passengers;

    /// Holds the world, which is enlarged for the stoking; the tools stay outside it.
    Layer* zoomLayer = nullptr;
    Layer* backgroundLayer = nullptr;
    Sprite *bgFar1 = nullptr, *bgFar2 = nullptr;
    Sprite *bgMid1 = nullptr, *bgMid2 = nullptr;
    Sprite *bgNear1 = nullptr, *bgNear2 = nullptr;
    Sprite *garageWall = nullptr, *garageFloor = nullptr;
    Sprite *furnace = nullptr, *lid = nullptr, *chimney = nullptr;
    Sprite *toolbox = nullptr, *hammer = nullptr, *drill = nullptr, *brush = nullptr;
    Sprite *coalBin = nullptr, *shovel = nullptr, *shovelCoal = nullptr;
    Sprite *speedPanel = nullptr, *speedLever = nullptr, *arrowIcon = nullptr;
    Sprite* hintPointer = nullptr;
    RideTimer* timerBack = nullptr;
    Skeleton *dinoFar = nullptr, *dinoNear = nullptr, *bird = nullptr;

    // Unseen boxes. The last two follow the bristles and the furnace.
    Node *chimneyArea = nullptr, *carriage2Area = nullptr, *carriage3Area = nullptr;
    Node *brushArea = nullptr, *furnaceArea = nullptr;

    std::vector<ParticleSystem*> smokePuffs;
    ParticleSystem* chimneySmoke = nullptr;
    ParticleSystem* hitParticles = nullptr;
};

} // namespace fair
