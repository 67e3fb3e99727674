#pragma once

#include "scenes/booths/CoinPayment.h"
#include "scenes/common/Convention.h"
#include "scenes/common/HintNarration.h"
#include "scenes/common/PictureFolder.h"

namespace fair {

/// The ring toss: the child buys a ring for each coin, and flicks them at nine numbered boxes to win dolls.
class SceneSouvenir3_LemparGelang : public Layer {
public:
    static Scene* scene();
    SceneSouvenir3_LemparGelang();

private:
    friend Convention;

    static constexpr PictureFolder pictures{"SceneSouvenir3_LemparGelang"};
    static constexpr int boxCount = 9;

    enum Phase { Opening = -1, Paying = 0, Throwing = 1, CupboardOpen = 2, Between = 99 };
    enum Exit { Back = Convention::wayBack, Finished = 1 };
    /// The tags of `hintPointer`.
    enum HintState { Showing = 1, Aside = 2, Retired = 100 };

    struct TARGET_DATA {
        /// The index of the locker whose doll it wins.
        int number = 0;
        /// The point that a ring must enclose.
        Vec2 pin;
        Sprite* box = nullptr;
        Sprite* stick = nullptr;
    };

    struct LOCKER_DATA {
        bool open = false;
        int doll = 0;
        Sprite* openPicture = nullptr;
        Sprite* door = nullptr;
        Sprite* dollSprite = nullptr;
    };

    void buildBooth();
    void buildTargets();
    void buildTicketMachine(int coinCount);
    void buildRings(int count);

    void playOpening();
    void afterOpening();
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, routes::map); }
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    /// Takes no input for `seconds`, then enters the phase.
    void enterAfter(float seconds, Phase next);
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    // Paying

    void showTicketPayment(bool open);
    /// Prints the tickets once the last coin is in.
    void checkCoins();
    void printTicket(bool last);
    void handOutRings();

    // Throwing

    Sprite& currentRing() const { return *rings.at(ringIndex); }
    void showHowToThrow();
    /// Reminds a child who waits, by voice and by a wobble of the ring.
    void waitingTick();
    void pickRing(Vec2 finger);
    void aim(Vec2 finger);
    void releaseRing();
    void throwRing(Vec2 mark);
    /// Hit or miss, at the end of a ring's flight.
    void checkCollission();
    void awardPrize(const TARGET_DATA& target);
    void nextRing();

    // The prize cupboard

    void buildCupboard();
    void buildLocker(int index, int doll);
    void ButtonHadiahCallback(Node* sender);
    void tapLocker(Vec2 finger);
    void closeCupboard();

    bool frozen = false;
    Exit exitTarget = Back;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Opening;
    HintNarration hint;
    /// Counts down; below 0 all rings are used.
    int ringIndex = 0;
    Vec2 throwStart;
    std::array<TARGET_DATA, boxCount> targets;
    std::array<LOCKER_DATA, boxCount> lockers;
    std::vector<Sprite*> rings;
    std::vector<Sprite*> wonDolls;

    Sprite* hand = nullptr;
    Sprite* hintPointer = nullptr;
    Sprite* crosshair = nullptr;
    CoinPayment* paymentLayer = nullptr;
    /// The ticket machine: its ticket part and its coin part, each with its cover.
    std::vector<Sprite*> panels;
    Layer* cupboardLayer = nullptr;
    Sprite* cupboardBackground = nullptr;
    Button* prizeButton = nullptr;
};

} // namespace fair
