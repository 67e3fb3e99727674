#pragma once

#include "library/Engine.h"

namespace fair {

/// The full-screen page that promotes another of our apps. It is pushed over a closing screen and popped again.
class TolmiCrossAdsInterstitial : public Scene {
public:
    TolmiCrossAdsInterstitial();

    static Scene* scene();
    /// Whether the picture for the present language has been downloaded.
    static bool isLoaded();
    /// Slides the page in and calls `callback` when it is closed; without a picture, calls it at once.
    static void showInterstitial(Callback callback);
    static Callback getEmptyCallback();

    /// Opens the promoted app's link and closes the page.
    void ButtonInstallCallback(Node* sender);
    /// Closes the page, once.
    void ButtonCloseCallback(Node* sender);
    void keyPressed(Key key) override;

    static inline Callback _closeAdsCallback;

private:
    void addPicture();
    void addButtons();

    Button* installButton = nullptr;
    Button* closeButton = nullptr;
    bool closed = false;
};

} // namespace fair
