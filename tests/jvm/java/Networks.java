package com.tolmiworks.library;

import test.Journal;

class AdMobBannerWrapper {
    static void showBanner() { Journal.note("show"); }
    static void hideBanner() { Journal.note("hide"); }
    static void setBackdropVisibility(boolean visible) { Journal.note("backdrop " + visible); }

    static native void onBannerLoaded();
    static native void onBannerNotLoaded();
}

class AdMobInterstitialAdsWrapper {
    static boolean isInterstitialReady() { return true; }

    static void showInterstitialAds(boolean flag) {
        onInterstitialShown();
        onInterstitialDismissed();
        Journal.note("interstitial " + flag);
    }

    static native void onInterstitialShown();
    static native void onInterstitialDismissed();
}

class AdMobRewardedVideoWrapper {
    static boolean isRewardedVideoLoaded() { return true; }
    static void showRewardedVideo() { onVideoSuccess(); }

    static native void onVideoSuccess();
    static native void onVideoCanceled();
}

class FirebaseWrapper {
    static void logScreen(String name) { Journal.note("screen " + name); }
    static void logEvent(String category, String action) { Journal.note("event " + category + " " + action); }
    static void logCustom(String name) { Journal.note("custom " + name); }
    static void addToBundle(String key, String value) { Journal.note(key + " text " + value); }
    static void addToBundle(String key, int value) { Journal.note(key + " int " + value); }
}
