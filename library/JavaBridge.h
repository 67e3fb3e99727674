#pragma once

// The bridge to the app's Java part, exported under plain names, for C as well as C++. Each function calls one static
// Java method; one that is missing or fails is logged and gives false, 0 or the empty text, and no exception leaves a
// function. Texts are UTF-8, and a null text given to a function counts as the empty one. A text that a function gives
// belongs to the caller, who frees it with free(); it is null only when memory ran out. Main thread only.

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The device and the app
/// 1 on a low-capability device.
int getDeviceCapabilityCode(void);
char* getPackageName(void);
bool isTablet(void);
bool isInternetAvailable(void);
void showRate(void);
void showMail(void);
/// Only tells whether the network can be reached.
bool isBannerLoaded(void);
char* getUUID(void);
char* getCountry(void);
void displayToast(const char* message, int duration);
void showMore(void);
bool isAppInstalled(const char* package);
void openOtherApps(const char* package);
char* getStringFromURL(const char* address);
void showLoadingDialog(const char* title, const char* message);
void hideLoadingDialog(void);
int getVersionSDK(void);
double getAvailableMemory(void);
void showDialogUpdate(bool flag);
void copyScreenshot(const char* path, const char* name);
void exitApp(void);

// Games services
bool isGPGSignedIn(void);
void GPGOpenLeaderboard(void);
void GPGSubmitScore(int score, const char* board);
char* GPGGetPlayerName(void);
bool GPGIsScoreLoaded(const char* board);
int GPGGetScore(const char* board);

// Vmax
void showBanner(void);
void hideBanner(void);
void changeBannerToTop(void);
void changeBannerToBottom(void);
void showCloseAds(void);
void showCloseAdsMust(void);
void showInterstitialVideo(void);
bool isInterstitialVideoAvailable(void);

// Chartboost
void showInterstitial(void);
void showInterstitialID(void);
void showInterstitialEN(void);
void showCrossPromotion(void);

// AdMob
void showBannerAdmob(void);
void hideBannerAdmob(void);
void showInterstitialAdmob(void);
bool isRewardVideoAvailable(void);
void showRewardVideo(void);
bool isTriggeredAdsReady(void);
void showTriggeredAds(void);

// Analytics
void logScreen(const char* screen);
/// Counts as a screen view of that name.
void logEvent(const char* event);
void logAction(const char* category, const char* action);
void logScreenGA(const char* screen);
void logEventGA(const char* category, const char* action);

// Sharing and notifications
void loginFB(void);
void shareFB(void);
void clearAllNotification(void);
void updateNotification(int id, const char* title, const char* message);

#ifdef __cplusplus
}
#endif
