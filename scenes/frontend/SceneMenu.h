#pragma once

#include "library/XpListener.h"
#include "scenes/common/Convention.h"

namespace fair {

/// The main menu: the way into the fair, to the parents' area and to the store page. Its title, its two characters
/// and its cart answer to taps.
class SceneMenu : public Layer, public XpListener {
public:
    static Scene* scene();
    SceneMenu();

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void keyPressed(Key key) override;
    void getXpListnener(bool watched) override;

private:
    friend Convention;

    enum Exit { ToParents = 0, ToStore = 1, ToTicketBooth = 2 };
    /// The tags of the title, the cart and the characters.
    enum Mood { Attentive = 1, Reacting = 99 };

    // SceneMenuLayout.cpp
    void addScenery();
    void addConfetti();
    void addBalloons();
    void addButtons();
    void showStarter();
    void dropTitle();
    void rollCartIn();

    // SceneMenu.cpp
    void playOpening();
    void afterOpening() { unfreeze(); }
    /// The title wobbles and is read out, and the narrator adds an invitation.
    void aniTitle();
    /// Untapped, it is the character's timer, which now and then brings a surprise.
    void aniChara(Skeleton* character, bool tapped);
    void aniCart();
    void ButtonPlayCallback(Node*) { leaveFor(ToTicketBooth); }
    void ButtonSettingCallback(Node*) { leaveFor(ToParents); }
    void ButtonQuenloStoreCallback(Node*) { leaveFor(ToStore); }
    void leaveFor(Exit target);
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }

    // SceneMenuDialogs.cpp
    void ButtonBintangCallback(Node*);
    /// While there is a promotion to show, its exit dialog and the plain one take turns.
    void showExit();
    void ButtonCloseCb(Node*);
    void ButtonTontonCb(Node*);
    Callback dialogCloser();
    /// Refuses all input while a dialog comes or goes.
    void holdForDialog();
    /// After `seconds` the dialog with that code is open or, with `NoDialog`, the menu is free again.
    void settleOn(int dialog, float seconds);
    void showVideoFailure(bool online);

    Exit exitTarget = ToParents;
    bool frozen = false;
    Menu* buttonMenu = nullptr;
    Sprite* cart = nullptr;
    Sprite* wheel = nullptr;
    Sprite* title = nullptr;
    Button* starsButton = nullptr;
    Button* settingsButton = nullptr;
    Button* storeButton = nullptr;
    Button* playButton = nullptr;
    Label* starCounter = nullptr;
    Skeleton* hembo = nullptr;
    Skeleton* quenlo = nullptr;
};

} // namespace fair
