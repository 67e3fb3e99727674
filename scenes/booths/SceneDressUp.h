#pragma once

#include "library/XpListener.h"
#include "scenes/common/Attractions.h"
#include "scenes/common/Convention.h"

namespace fair {

/// The star shop: stars buy a decorated look for each attraction, which can then be switched on and off.
class SceneDressUp : public Layer, public XpListener {
public:
    static Scene* scene();
    SceneDressUp();

    void getXpListnener(bool watched) override;

private:
    friend Convention;

    /// One attraction in the grid. Only the button of its stored state shows.
    struct ITEM_DATA {
        Sprite* icon;
        Button* priceButton;
        Button* useButton;
        Button* inUseButton;
    };

    static constexpr std::array<int, wahana::Count> prices{5, 5, 8, 8, 10, 20, 10, 20, 20, 20, 20, 25};

    void buildItem(int wahanaIndex);

    void playOpening();
    void bringIn();
    void afterOpening();
    void playClosing() { Convention::close(*this); }
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    bool touchBegan(const Touch&) override { return true; }
    void keyPressed(Key) override;

    void ButtonHomeCallback(Node* sender);
    void ButtonStateCb(Node* sender);
    void ButtonBintangCallback(Node* sender);
    void ButtonCloseCb(Node* sender);
    void ButtonTontonCb(Node* sender);

    void checkButtonState();
    void setState(int wahanaIndex, int state);
    void buy(int wahanaIndex);
    void showStarTotal();
    /// A small shower of stars.
    void twinkleAt(Vec2 place);

    /// Takes no input until `settleAfter` has run its time.
    void holdInput();
    /// Then the dialog with that code is open, or none is and the shop's own buttons work again.
    void settleAfter(float seconds, int dialog);
    void openGetStars();
    void openVideoFailed(bool connected);

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    bool awaitingVideo = false;
    Sprite* background = nullptr;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;
    Button* starButton = nullptr;
    Label* starLabel = nullptr;
    std::vector<ITEM_DATA> itemList;
};

} // namespace fair
