#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Hold.h"
#include "scenes/common/PictureFolder.h"

#include <array>

namespace fair {

/// The barbecue stall. For each of three customers the child lays skewers on the grill, butters and sauces them,
/// serves them on a plate and sorts the money into the drawer.
class SceneBBQ1Kedai : public Layer {
public:
    static Scene* scene();
    SceneBBQ1Kedai();

private:
    friend Convention;
    enum class Phase {
        Waiting = 0,
        Skewers = 1,
        Butter = 2,
        Sauce = 3,
        Grilling = 4,
        Plating = 5,
        Serving = 6,
        Paying = 7
    };
    /// The tags of the skewers, the brush, the bottle and the plate.
    enum ItemTag { Lying = 0, InHand = 1, Moving = 2, OnPlate = 5 };
    /// Butter or sauce.
    struct Coating;
    struct MoneyPiece {
        Sprite* sprite;
        int moneyKind;
        bool placed = false;
    };

    static constexpr PictureFolder pictures{"SceneBBQ1Kedai"};
    static constexpr int customersPerVisit = 3;
    static constexpr int grillPlaces = 4;

    void buildStall();
    /// Adds a tool that waits beyond the right edge; `at` is the place that it slides in to.
    Sprite* addWaiting(const char* picture, Vec2 at, int z = 0);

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

    // The customers
    /// Brings the next customer, or shows the result after the last.
    void generatePelanggan();
    void takeOrder();
    void showResult();
    void burst(Vec2 at, float rate);

    // The food
    void takeSkewer(Vec2 point);
    void dropOnGrill(Node* skewer);
    /// Slides tools in or out, then calls `then`.
    void slide(std::initializer_list<Sprite*> tools, bool in, std::function<void()> then);
    // These slide their tools in and open their phase, or put them away and start the next step.
    void stepMentega(bool in);
    void stepBBQ(bool in);
    void stepPiring(bool in);
    void takeBrush(Vec2 point);
    void takeBottle(Vec2 point);
    const Coating& coating() const;
    void rub(Vec2 point);
    bool isCoated() const;
    /// Brings the brush or the bottle to its rest, and goes on if its work is done.
    void putToolDown();
    void stepPanggangan();
    void takeGrilledSkewer(Vec2 point);
    void dropOnPlate(Node* skewer);
    void takePlate(Vec2 point);
    void handOverPlate();
    void dropPlate();

    // The payment
    /// Raises the view to the drawer, or lowers it and sends the customer away.
    void stepBayar(bool in);
    void generateUang();
    void takeMoney(Vec2 point);
    void dropMoney(Node* sprite);

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Phase::Waiting;
    std::vector<int> customerDeck;
    std::vector<int> visitedCustomers;
    int orderCount = 0;
    /// Not while a dropped skewer flies back to the pile.
    bool canTakeSkewer = true;
    EffectId footstepSound = noEffect;
    Hold hold;
    int savedZOrder = 0;

    /// Holds the stall and, below it, the drawer.
    Layer* gameLayer = nullptr;
    Skeleton* customer = nullptr;
    Sprite* orderBubble = nullptr;
    std::vector<Sprite*> flames;
    /// Whether each place on the grill is taken.
    std::array<bool, grillPlaces> grillSlots{};
    std::vector<Ref<Node>> grillSkewers;
    Sprite* butterPlate = nullptr;
    Sprite* butterBrush = nullptr;
    Sprite* sauceShadow = nullptr;
    Sprite* sauceBottle = nullptr;
    Sprite* servingPlate = nullptr;
    Sprite* moneyBackground = nullptr;
    std::vector<MoneyPiece> moneyPieces;
};

} // namespace fair
