#pragma once

#include <functional>

namespace fair {

/// The banner and the full-screen ads of the ad networks, whose wrappers live in the Java part. Main thread only.
class TolmiAds {
public:
    TolmiAds() = delete;

    static void showBanner();
    static void hideBanner();
    static bool isBannerReady();
    static void setBannerToTop();
    static void setBannerToBottom();
    static void setBannerBackdropVisible(bool visible);

    /// Whether either network has an interstitial.
    static bool isInterstitialReady();
    /// The first request of a run shows nothing. The flag is handed to the Java part.
    static void showInterstitial(bool flag);
    /// Shows on every second call.
    static void showCrossInterstitial();
    static bool isTriggeredAdsReady();
    static void showTriggeredAds();
    static bool isInterstitialVideoAvailable();
    static void showInterstitialVideo();

    /// The closing-ad step, for a screen whose transition out has ended. It hides the banner and shows a network's
    /// interstitial or our own promotion page. `afterClosing` is called once: at once, or when that page is closed.
    static void runClosingAdStep(std::function<void()> afterClosing);

    /// The choice of networks: AdMob, with Kidoz as the second choice for interstitials.
    static constexpr int _AdServiceID = 3;
    static inline bool _isFirstAd = true;
    /// Follows the last of `showBanner` and `hideBanner`.
    static inline bool _allowBanner = true;
    static inline int _crossInterstitialCounter = 0;
};

/// What the networks' wrappers report.
class TolmiAdsListener {
public:
    TolmiAdsListener() = delete;

    /// A banner that arrives after its screen has gone is hidden again.
    static void onBannerLoaded();
    static void onBannerFailedToLoad();
    // Nothing waits for an interstitial.
    static void onInterstitialShown() {}
    static void onInterstitialDismissed() {}
};

} // namespace fair
