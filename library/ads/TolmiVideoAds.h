#pragma once

namespace fair {

/// Network videos that pay a star when they are watched to the end. Main thread only.
class TolmiVideoAds {
public:
    TolmiVideoAds() = delete;

    enum Network { AdMob = 0, InMobi = 1 };

    static bool isAdmobLoaded();
    static bool isInmobiLoaded();
    /// Also remembers the network that has one.
    static bool isVideoAvailable();
    /// Plays from the network that was last found ready. The key plays no part.
    static void playVideo(int key);

    /// The `Network` that was last found ready.
    static inline int IDShow = AdMob;
};

/// How a video ended. The running screen hears of it 0.15 s later if it is an `XpListener`.
class TolmiVideoAdsListener {
public:
    TolmiVideoAdsListener() = delete;

    /// Adds the star, whatever screen is running.
    static void onVideoSuccess();
    static void onVideoCanceled();
};

} // namespace fair
