// The static native methods that the wrappers of the Java part call. Every wrapper finds its methods here, whether or
// not its network is in use. An exception that would return to Java is logged and goes no further.

#include "engine/base/NoThrow.h"
#include "library/ads/TolmiAds.h"
#include "library/ads/TolmiVideoAds.h"

#include <jni.h>

using fair::TolmiAdsListener;
using fair::TolmiVideoAdsListener;

// Defines one exported function whose name is the one the Java runtime looks up for a static
// native method without arguments. AdMobBannerWrapper with onBannerLoaded gives
// Java_com_tolmiworks_library_AdMobBannerWrapper_onBannerLoaded, the native onBannerLoaded of
// com.tolmiworks.library.AdMobBannerWrapper. Both names must therefore match the Java class and
// method letter for letter: a misspelt one still compiles, and fails only when Java calls the
// method. The C linkage keeps the compiler from altering the name. The listener must be callable
// without arguments, and the text handed to noThrow, here "AdMobBannerWrapper.onBannerLoaded",
// tells which callback it was.
#define NATIVE_METHOD(wrapper, method, listener)                                                                       \
    extern "C" JNIEXPORT void JNICALL Java_com_tolmiworks_library_##wrapper##_##method(JNIEnv*, jclass)                \
    {                                                                                                                  \
        engine::noThrow(#wrapper "." #method, [] { listener(); });                                                     \
    }

// The second name is the Java side's and the third is ours, so they may differ: onBannerNotLoaded
// reaches onBannerFailedToLoad, and Amazon's methods carry the network in their own names. The
// networks' callbacks for one event share one listener, which is not told which of them called.
// Another wrapper needs a line here for each native method that it declares.
NATIVE_METHOD(AdMobBannerWrapper, onBannerLoaded, TolmiAdsListener::onBannerLoaded)
NATIVE_METHOD(InmobiBannerAdsWrapper, onBannerLoaded, TolmiAdsListener::onBannerLoaded)
NATIVE_METHOD(KidozBannerWrapper, onBannerLoaded, TolmiAdsListener::onBannerLoaded)

NATIVE_METHOD(AdMobBannerWrapper, onBannerNotLoaded, TolmiAdsListener::onBannerFailedToLoad)
NATIVE_METHOD(InmobiBannerAdsWrapper, onBannerNotLoaded, TolmiAdsListener::onBannerFailedToLoad)
NATIVE_METHOD(KidozBannerWrapper, onBannerNotLoaded, TolmiAdsListener::onBannerFailedToLoad)

NATIVE_METHOD(AdMobInterstitialAdsWrapper, onInterstitialShown, TolmiAdsListener::onInterstitialShown)
NATIVE_METHOD(AmazonInterstitialAdsWrapper, onAmazonInterstitialShown, TolmiAdsListener::onInterstitialShown)
NATIVE_METHOD(ChartboostWrapper, onInterstitialShown, TolmiAdsListener::onInterstitialShown)
NATIVE_METHOD(InmobiInterstitialAdsWrapper, onInterstitialShown, TolmiAdsListener::onInterstitialShown)
NATIVE_METHOD(KidozInterstitialAdsWrapper, onInterstitialShown, TolmiAdsListener::onInterstitialShown)
NATIVE_METHOD(VmaxInterstitialWrapper, onInterstitialShown, TolmiAdsListener::onInterstitialShown)

NATIVE_METHOD(AdMobInterstitialAdsWrapper, onInterstitialDismissed, TolmiAdsListener::onInterstitialDismissed)
NATIVE_METHOD(AmazonInterstitialAdsWrapper, onAmazonInterstitialDismissed, TolmiAdsListener::onInterstitialDismissed)
NATIVE_METHOD(ChartboostWrapper, onInterstitialDismissed, TolmiAdsListener::onInterstitialDismissed)
NATIVE_METHOD(InmobiInterstitialAdsWrapper, onInterstitialDismissed, TolmiAdsListener::onInterstitialDismissed)
NATIVE_METHOD(KidozInterstitialAdsWrapper, onInterstitialDismissed, TolmiAdsListener::onInterstitialDismissed)
NATIVE_METHOD(VmaxInterstitialWrapper, onInterstitialDismissed, TolmiAdsListener::onInterstitialDismissed)

NATIVE_METHOD(AdMobRewardedVideoWrapper, onVideoSuccess, TolmiVideoAdsListener::onVideoSuccess)
NATIVE_METHOD(InmobiRewardedAdsWrapper, onVideoSuccess, TolmiVideoAdsListener::onVideoSuccess)
NATIVE_METHOD(UnityAdsWrapper, onVideoSuccess, TolmiVideoAdsListener::onVideoSuccess)
NATIVE_METHOD(VmaxRewardedVideoWrapper, onVideoSuccess, TolmiVideoAdsListener::onVideoSuccess)

NATIVE_METHOD(AdMobRewardedVideoWrapper, onVideoCanceled, TolmiVideoAdsListener::onVideoCanceled)
NATIVE_METHOD(InmobiRewardedAdsWrapper, onVideoCanceled, TolmiVideoAdsListener::onVideoCanceled)
NATIVE_METHOD(UnityAdsWrapper, onVideoCanceled, TolmiVideoAdsListener::onVideoCanceled)
NATIVE_METHOD(VmaxRewardedVideoWrapper, onVideoCanceled, TolmiVideoAdsListener::onVideoCanceled)
