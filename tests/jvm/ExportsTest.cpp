/*
 * Opens the built game library and looks up by name the functions that other code links against.
 * Two lists hold the names as plain words; expectExported walks a list, puts a prefix before each
 * word and asks dlsym for the result. Only the presence of a name is checked, not the signature
 * behind it.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// The names that other code links against.

constexpr char functions[] = R"(
    JNI_OnLoad nativeEntry getDeviceCapabilityCode getPackageName isTablet isInternetAvailable showRate showMail
    isBannerLoaded getUUID getCountry displayToast showMore isAppInstalled openOtherApps getStringFromURL
    showLoadingDialog hideLoadingDialog getVersionSDK getAvailableMemory showDialogUpdate copyScreenshot exitApp
    isGPGSignedIn GPGOpenLeaderboard GPGSubmitScore GPGGetPlayerName GPGIsScoreLoaded GPGGetScore showBanner
    hideBanner changeBannerToTop changeBannerToBottom showCloseAds showCloseAdsMust showInterstitialVideo
    isInterstitialVideoAvailable showInterstitial showInterstitialID showInterstitialEN showCrossPromotion
    showBannerAdmob hideBannerAdmob showInterstitialAdmob isRewardVideoAvailable showRewardVideo isTriggeredAdsReady
    showTriggeredAds logScreen logEvent logAction logScreenGA logEventGA loginFB shareFB clearAllNotification
    updateNotification)";

// Class and method are joined by an underscore, as JNI names a native method; the package comes in
// through the prefix.
constexpr char callbacks[] = R"(
    AdMobBannerWrapper_onBannerLoaded InmobiBannerAdsWrapper_onBannerLoaded KidozBannerWrapper_onBannerLoaded
    AdMobBannerWrapper_onBannerNotLoaded InmobiBannerAdsWrapper_onBannerNotLoaded
    KidozBannerWrapper_onBannerNotLoaded AmazonInterstitialAdsWrapper_onAmazonInterstitialShown
    AdMobInterstitialAdsWrapper_onInterstitialShown VmaxInterstitialWrapper_onInterstitialShown
    ChartboostWrapper_onInterstitialShown InmobiInterstitialAdsWrapper_onInterstitialShown
    KidozInterstitialAdsWrapper_onInterstitialShown AmazonInterstitialAdsWrapper_onAmazonInterstitialDismissed
    AdMobInterstitialAdsWrapper_onInterstitialDismissed VmaxInterstitialWrapper_onInterstitialDismissed
    ChartboostWrapper_onInterstitialDismissed InmobiInterstitialAdsWrapper_onInterstitialDismissed
    KidozInterstitialAdsWrapper_onInterstitialDismissed AdMobRewardedVideoWrapper_onVideoSuccess
    VmaxRewardedVideoWrapper_onVideoSuccess UnityAdsWrapper_onVideoSuccess InmobiRewardedAdsWrapper_onVideoSuccess
    AdMobRewardedVideoWrapper_onVideoCanceled VmaxRewardedVideoWrapper_onVideoCanceled
    UnityAdsWrapper_onVideoCanceled InmobiRewardedAdsWrapper_onVideoCanceled)";

// A name that is not found fails without ending the loop, so one run reports them all.
void expectExported(const std::string& prefix, const char* names)
{
    // RTLD_NOW resolves the library's undefined functions at once, so one that cannot be resolved
    // fails the load here. The deleter is not called for a null handle.
    const std::unique_ptr<void, int (*)(void*)> library(dlopen(GAME_LIBRARY, RTLD_NOW), dlclose);
    ASSERT_TRUE(library);
    // Splitting at white space lets the lists break their lines anywhere.
    std::istringstream words(names);
    for (std::string name; words >> name;)
        EXPECT_NE(dlsym(library.get(), (prefix + name).c_str()), nullptr) << name;
}

TEST(Exports, TheEntryTheBridgeAndTheCallbacksHaveTheirPlainNames)
{
    // With no prefix the words must be the exact symbols; a function with C++ linkage would have a
    // mangled name and not be found.
    expectExported("", functions);
    // The first word becomes Java_com_tolmiworks_library_AdMobBannerWrapper_onBannerLoaded.
    expectExported("Java_com_tolmiworks_library_", callbacks);
}

} // namespace
