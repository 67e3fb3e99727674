#pragma once

#include "scenes/common/Convention.h"

namespace fair {

/// The choice between Indonesian and English, shown at every start until it has been made.
class SceneBahasa : public Layer {
public:
    static Scene* scene();
    SceneBahasa();

    bool touchBegan(const Touch&) override { return !frozen; }

private:
    void playOpening();
    void afterOpening() { unfreeze(); }
    void playClosing();
    void afterClosing();
    void unfreeze() { frozen = false; }

    /// The sender tells the language.
    void ButtonBahasaCb(Node* sender);

    bool frozen = false;
    Menu* buttonMenu = nullptr;
    Sprite* panel = nullptr;
    Sprite* title = nullptr;
    Button* indonesianButton = nullptr;
    Button* englishButton = nullptr;
};

} // namespace fair
