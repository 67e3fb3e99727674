#pragma once

#include "scenes/common/Convention.h"

namespace fair {

/// The parents' area: the music switch, the language switch and the way to the information page.
class SceneKhususOrangTua : public Layer {
public:
    static Scene* scene();
    SceneKhususOrangTua();

    bool touchBegan(const Touch&) override { return !frozen; }
    void keyPressed(Key key) override;

private:
    enum Exit { ToMenu = 0, ToInfo = 2, ToOtherLanguage = 100 };
    enum SwitchFace { MusicOn = 0, MusicOff = 1 };

    void addButtons();
    void addVersion();
    /// Makes the switch and its label show the stored setting.
    void showMusicSetting();

    void playOpening();
    void afterOpening() { unfreeze(); }
    void ButtonMusicCb(Node*);
    void ButtonBahasaCallback(Node*);
    void ButtonInfoCb(Node*) { leaveFor(ToInfo); }
    void ButtonCloseCallback(Node*) { leaveFor(ToMenu); }
    void leaveFor(Exit target);
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }

    bool frozen = false;
    Exit exitTarget = ToMenu;
    Menu* buttonMenu = nullptr;
    Sprite* title = nullptr;
    Sprite* heading = nullptr;
    ToggleButton* musicSwitch = nullptr;
    Sprite* musicLabel = nullptr;
    Button* infoButton = nullptr;
    Sprite* infoIcon = nullptr;
    Sprite* infoLabel = nullptr;
    Button* languageButton = nullptr;
    Button* closeButton = nullptr;
};

} // namespace fair
