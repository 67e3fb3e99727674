#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Hold.h"

#include <array>

namespace fair {

/// The ticket booth. For each of three customers the child sorts the money into the till, then puts the wristband
/// with the wanted ticket on the customer's hand.
class SceneBeliTiket : public Layer {
public:
    static Scene* scene();
    SceneBeliTiket();

private:
    friend Convention;
    enum ExitTarget { ToMenu = 0, ToMap = 1 };
    enum class Phase { Opening = 0, Money = 1, Wristband = 2 };

    /// A piece of money. Its tag is its kind, and its name says whether it is "free" or sorted ("empty").
    struct DUIT_DATA {
        /// Around the place where the piece lands.
        Rect hitArea;
        Sprite* piece;

        bool isFree() const { return piece->name() == "free"; }
    };
    /// A wristband or a speech bubble with the picture of a ticket on it. The picture's tag is the ticket's kind.
    struct TicketHolder {
        Sprite* holder = nullptr;
        Sprite* ticket = nullptr;

        void show(int kind, float scale) const;
    };
    struct Customer {
        int character;
        Skeleton* figure;
    };

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void ButtonSkipCb();
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    // The customers
    static TicketHolder addBubble(Node& parent, int z);
    void showPelanggan(int n);
    void askForTicket();
    /// The customer has the wristband: it leaves, or the visit ends.
    void checkGelang();
    /// Plays a customer's sound, unless the booth is closing.
    Action whileOpen(const std::string& sound);

    // The money
    /// Replaces the money on the counter by a new set, which drops onto it.
    void resetDuit();
    void pickUpMoney(Vec2 point);
    void dropMoney(Node* piece);
    void checkDuit();
    /// Now and then wobbles a piece that waits to be sorted.
    void aniDuitIdle();

    // The wristbands
    void buildTicketPanel();
    void showTicketPanel(bool open);
    void reachIn();
    void offerBands();
    void pickUpBand(Vec2 point);
    void dropBand(Node* band);

    bool frozen = false;
    ExitTarget exitTarget = ToMenu;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;
    Button* skipButton = nullptr;

    Phase phase = Phase::Opening;
    std::vector<Customer> customerList;
    int currentCustomer = 0;
    EffectId footstepId = noEffect;
    Hold hold;
    int pickupZOrder = 0;

    /// The counter, with the till below the screen.
    Layer* viewLayer = nullptr;
    TicketHolder counterBubble;
    std::array<int, 10> moneySlotX{422, 442, 462, 482, 502, 522, 542, 562, 582, 602};
    std::vector<DUIT_DATA> moneyList;

    /// The wristband panel.
    ColourLayer* dimLayer = nullptr;
    Sprite* checkFrame = nullptr;
    Sprite* hand = nullptr;
    Sprite* bandPanel = nullptr;
    TicketHolder handBand;
    TicketHolder panelBubble;
    std::array<TicketHolder, 4> bandList;
    Vec2 handBandHome;
};

} // namespace fair
