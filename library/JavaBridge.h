#pragma once

#include <string>

// The bridge to the app's Java part, exported under plain names and callable from C. Each function calls one static
// Java method; one that is missing is logged and gives false, 0 or the empty text. Texts are UTF-8. A text that a
// function gives belongs to the caller, who frees it with free(); it is null only when memory ran out. Main thread
// only.
namespace fair::bridge {
extern "C" {

// The device and the app
/// 1 on a low-capability device.
int getDeviceCapabilityCode();
char* getPackageName();
bool isTablet();
bool isInternetAvailable();
void showRate();
void showMail();
/// Only tells whether the network can be reached.
bool isBannerLoaded();
char* getUUID();
char* getCountry();
void displayToast(const char* message, int duration);
void showMore();
bool isAppInstalled(const char* package);
void openOtherApps(const char* package);
char* getStringFromURL(const char* address);
void showLoadingDialog(const char* title, const char* message);
void hideLoadingDialog();
int getVersionSDK();
double getAvailableMemory();
void showDialogUpdate(bool flag);
void copyScreenshot(const char* path, const char* name);
void exitApp();

// Games services
bool isGPGSignedIn();
void GPGOpenLeaderboard();
void GPGSubmitScore(int score, const char* board);
char* GPGGetPlayerName();
bool GPGIsScoreLoaded(const char* board);
int GPGGetScore(const char* board);

// Vmax
void showBanner();
void hideBanner();
void changeBannerToTop();
void changeBannerToBottom();
void showCloseAds();
void showCloseAdsMust();
void showInterstitialVideo();
bool isInterstitialVideoAvailable();

// Chartboost
void showInterstitial();
void showInterstitialID();
void showInterstitialEN();
void showCrossPromotion();

// AdMob
void showBannerAdmob();
void hideBannerAdmob();
void showInterstitialAdmob();
bool isRewardVideoAvailable();
void showRewardVideo();
bool isTriggeredAdsReady();
void showTriggeredAds();

// Analytics
void logScreen(const char* screen);
/// Counts as a screen view of that name.
void logEvent(const char* event);
void logAction(const char* category, const char* action);
void logScreenGA(const char* screen);
void logEventGA(const char* category, const char* action);

// Sharing and notifications
void loginFB();
void shareFB();
void clearAllNotification();
void updateNotification(int id, const char* title, const char* message);
}

/// Takes over a text that a function above gave: a copy of it, or the empty text for null. The text is freed.
std::string takeText(char* text);

} // namespace fair::bridge
