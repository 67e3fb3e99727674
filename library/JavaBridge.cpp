#include "library/JavaBridge.h"

#include "engine/java/Java.h"
#include "library/JavaClasses.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace fair::bridge {

using engine::java::callStatic;

namespace {

/// The method's text, copied for a C caller to free.
template <class... Types>
char* callText(const char* classPath, const char* name, const Types&... arguments)
{
    return strdup(callStatic<std::string>(classPath, name, arguments...).c_str());
}

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

// The device and the app

int getDeviceCapabilityCode()
{
    return callStatic<int>(javaClass::device, "getDeviceCapabilityCode");
}

char* getPackageName()
{
    return callText(javaClass::device, "getPackageName");
}

bool isTablet()
{
    return callStatic<bool>(javaClass::device, "isTablet");
}

bool isInternetAvailable()
{
    return callStatic<bool>(javaClass::device, "hasInternetAccess");
}

void showRate()
{
    callStatic(javaClass::device, "showRate");
}

void showMail()
{
    callStatic(javaClass::device, "showMail");
}

bool isBannerLoaded()
{
    return callStatic<bool>(javaClass::device, "hasInternetAccess");
}

char* getUUID()
{
    return callText(javaClass::device, "getUUID");
}

char* getCountry()
{
    return callText(javaClass::device, "getCountry");
}

void displayToast(const char* message, int duration)
{
    callStatic(javaClass::device, "showToast", message, duration);
}

void showMore()
{
    callStatic(javaClass::device, "showMore");
}

bool isAppInstalled(const char* package)
{
    return callStatic<bool>(javaClass::device, "isAppInstalled", package);
}

void openOtherApps(const char* package)
{
    callStatic(javaClass::device, "openOtherApp", package);
}

char* getStringFromURL(const char* address)
{
    return callText(javaClass::device, "getStringFromURL", address);
}

void showLoadingDialog(const char* title, const char* message)
{
    callStatic(javaClass::device, "showLoadingDialog", title, message);
}

void hideLoadingDialog()
{
    callStatic(javaClass::device, "hideLoadingDialog");
}

int getVersionSDK()
{
    return callStatic<int>(javaClass::device, "getVersionSDK");
}

double getAvailableMemory()
{
    return callStatic<float>(javaClass::device, "getAvailableMemory");
}

void showDialogUpdate(bool flag)
{
    callStatic(javaClass::device, "showDialogUpdate", flag);
}

void copyScreenshot(const char* path, const char* name)
{
    callStatic(javaClass::device, "copyFileToSD", path, name);
}

void exitApp()
{
    callStatic(javaClass::device, "exit");
}

// Games services

bool isGPGSignedIn()
{
    return callStatic<bool>(javaClass::playGames, "getSignedInGPGS");
}

void GPGOpenLeaderboard()
{
    callStatic(javaClass::playGames, "getLeaderboardGPGS");
}

void GPGSubmitScore(int score, const char* board)
{
    callStatic(javaClass::playGames, "submitScoreGPGS", score, board);
}

char* GPGGetPlayerName()
{
    return callText(javaClass::playGames, "getPlayerNameGPGS");
}

bool GPGIsScoreLoaded(const char* board)
{
    return callStatic<bool>(javaClass::playGames, "isScoreLoaded", board);
}

int GPGGetScore(const char* board)
{
    return callStatic<int>(javaClass::playGames, "getScore", board);
}

// Vmax

void showBanner()
{
    callStatic(javaClass::vmaxBanner, "showBanner");
}

void hideBanner()
{
    callStatic(javaClass::vmaxBanner, "hideBanner");
}

void changeBannerToTop()
{
    callStatic(javaClass::vmaxBanner, "changeBannerToTop");
}

void changeBannerToBottom()
{
    callStatic(javaClass::vmaxBanner, "changeBannerToBottom");
}

void showCloseAds()
{
    callStatic(javaClass::vmaxInterstitial, "showInterstitial");
}

void showCloseAdsMust()
{
    callStatic(javaClass::vmaxInterstitial, "showInterstitialMust");
}

void showInterstitialVideo()
{
    callStatic(javaClass::vmaxInterstitialVideo, "showInterstitialVideo");
}

bool isInterstitialVideoAvailable()
{
    return callStatic<bool>(javaClass::vmaxInterstitialVideo, "isInterstitialVideoAvailable");
}

// Chartboost

void showInterstitial()
{
    callStatic(javaClass::chartboost, "showCrossInterstitial");
}

void showInterstitialID()
{
    callStatic(javaClass::chartboost, "showInterstitialID");
}

void showInterstitialEN()
{
    callStatic(javaClass::chartboost, "showInterstitialEN");
}

void showCrossPromotion()
{
    callStatic(javaClass::chartboost, "showCrossInterstitial");
}

// AdMob

void showBannerAdmob()
{
    callStatic(javaClass::adMobBanner, "showBanner");
}

void hideBannerAdmob()
{
    callStatic(javaClass::adMobBanner, "hideBanner");
}

void showInterstitialAdmob()
{
    callStatic(javaClass::adMobInterstitial, "showInterstitialAds");
}

bool isRewardVideoAvailable()
{
    return callStatic<bool>(javaClass::adMobRewardedVideo, "isRewardedVideoLoaded");
}

void showRewardVideo()
{
    callStatic(javaClass::adMobRewardedVideo, "showRewardedVideo");
}

bool isTriggeredAdsReady()
{
    return callStatic<bool>(javaClass::adMobTriggered, "isTriggeredAdsReady");
}

void showTriggeredAds()
{
    callStatic(javaClass::adMobTriggered, "showTriggeredAds");
}

// Analytics

void logScreen(const char* screen)
{
    callStatic(javaClass::firebase, "logScreen", screen);
}

void logEvent(const char* event)
{
    callStatic(javaClass::firebase, "logScreen", event);
}

void logAction(const char* category, const char* action)
{
    callStatic(javaClass::firebase, "logEvent", category, action);
}

void logScreenGA(const char* screen)
{
    callStatic(javaClass::secondAnalytics, "logScreen", screen);
}

void logEventGA(const char* category, const char* action)
{
    callStatic(javaClass::secondAnalytics, "logEvent", category, action);
}

// Sharing and notifications

void loginFB()
{
    callStatic(javaClass::facebook, "login");
}

void shareFB()
{
    callStatic(javaClass::sharingActivity, "share");
}

void clearAllNotification()
{
    callStatic(javaClass::notifyingActivity, "clearAllNotification");
}

void updateNotification(int id, const char* title, const char* message)
{
    callStatic(javaClass::notifyingActivity, "updateNotification", id, title, message);
}

std::string takeText(char* text)
{
    const std::unique_ptr<char, FreeText> owner(text);
    return text ? text : "";
}

} // namespace fair::bridge
