#pragma once

#include "scenes/common/Convention.h"

namespace fair {

/// The information page of the parents' area: a word about the game, and links that open outside the app.
class SceneInfo : public Layer {
public:
    static Scene* scene();
    SceneInfo();

    bool touchBegan(const Touch&) override { return !frozen; }
    void keyPressed(Key key) override;

private:
    using Handler = void (SceneInfo::*)(Node*);

    Button* addButton(const std::string& picture, Handler handler, const Placement& placement);
    void addSocialButtons();

    void playOpening();
    void afterOpening() { unfreeze(); }
    void ButtonTolmiCallback(Node* sender);
    void ButtonEmailCallback(Node* sender);
    void ButtonGPlusCallback(Node* sender);
    void ButtonFacebookCallback(Node* sender);
    void ButtonTwitterCallback(Node* sender);
    void ButtonInstagramCallback(Node* sender);
    /// Logs the action, bounces the button and then calls `open`; the page takes no taps meanwhile.
    void followLink(const char* action, Node* button, Action bounce, std::function<void()> open);
    void bounceThen(Node* button, Action bounce, std::function<void()> open);
    void ButtonCloseCallback(Node*);
    void playClosing();
    void afterClosing();
    void unfreeze() { frozen = false; }

    bool frozen = false;
    Menu* buttonMenu = nullptr;
    Sprite* title = nullptr;
    Sprite* infoText = nullptr;
    Sprite* mailIcon = nullptr;
    Sprite* mailText = nullptr;
    Button* closeButton = nullptr;
    Button* siteButton = nullptr;
    Button* mailButton = nullptr;
    std::vector<Node*> socialButtons;
};

} // namespace fair
