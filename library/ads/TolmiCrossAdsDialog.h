#pragma once

#include "library/Engine.h"
#include "library/ads/Promotion.h"

namespace fair {

/// The exit dialog that promotes another of our apps. While it is open, its host must refuse other input.
class TolmiCrossAdsDialog {
public:
    TolmiCrossAdsDialog() = delete;

    /// Whether the picture for the present language has been downloaded.
    static bool isExitAdsLoaded();
    /// Where a dialog opened now would draw the picture, with the panel at its standard size.
    static promotion::DialogRoom pictureRoom();
    /// True until the dialog has slid out of the window.
    static bool isShowingExitAds() { return isExitAdsShown; }

    /// `callback` becomes that of the close button, and is expected to call `hideExitAds`.
    static void showExitAds(Layer* host, Sprite* panel, Button* closeButton, Callback callback, int z);
    static void showExitAds(Layer* host, const std::string& panelName, const std::string& closeName, Callback callback,
                            int z);
    /// The close button hides the dialog by itself, and `callback` is called when it has gone.
    static void showExitAdsWithLocalCallback(Layer* host, Sprite* panel, Button* closeButton, Callback callback, int z);
    static void showExitAdsWithLocalCallback(Layer* host, const std::string& panelName, const std::string& closeName,
                                             Callback callback, int z);
    /// Runs the close button's callback once more and slides the dialog away.
    static void hideExitAds(Layer* host);

    // The layout of the dialogs opened from now on.
    static float setExitAdsPanelScale(float scale) { return _exitAdsPanelScale = scale; }
    static float setExitAdsImageScale(float scale) { return _exitAdsImageScale = scale; }
    static void setExitAdsPanelOffset(Vec2 offset) { _exitAdsPanelOffset = offset; }
    static void setExitAdsImageOffset(Vec2 offset) { _exitAdsImageOffset = offset; }
    static void setExitAdsInstallBtnOffset(Vec2 offset) { _exitAdsInstallBtnOffset = offset; }
    static void setExitAdsExitBtnOffset(Vec2 offset) { _exitAdsExitBtnOffset = offset; }
    static void setExitAdsCloseBtnOffset(Vec2 offset) { _exitAdsCloseBtnOffset = offset; }

    /// The panel scale that stands for "stretch to the standard size".
    static constexpr float fitPanel = -100;

    /// Whose turn it is: showing this dialog clears it, and the host sets it when it shows the plain one.
    static inline bool shouldShowExitAds = true;
    static inline bool isExitAdsShown = false;
    static inline float _exitAdsPanelScale = fitPanel;
    static inline float _exitAdsImageScale = 1;
    static inline Vec2 _exitAdsPanelOffset;
    static inline Vec2 _exitAdsImageOffset;
    static inline Vec2 _exitAdsInstallBtnOffset;
    static inline Vec2 _exitAdsExitBtnOffset;
    static inline Vec2 _exitAdsCloseBtnOffset;
    static inline Callback _exitAdsClosedCallback;
};

} // namespace fair
