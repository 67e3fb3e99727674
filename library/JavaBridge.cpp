/*
 * Forwards calls from C and C++ to the app's Java part. Each exported function names a class path
 * from `JavaClasses.h` and a method, and uses `call` for plain results or `callText` for texts.
 * Both send the arguments through `given` and run the Java call inside `engine::noThrow`, so the
 * exported functions need no error handling of their own. `bridge::takeText` at the end is the C++
 * side of the text results.
 */
#include "library/JavaBridge.h"

#include "engine/base/NoThrow.h"
#include "engine/java/Java.h"
#include "library/JavaBridgeText.h"
#include "library/JavaClasses.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

namespace javaClass = fair::javaClass;

/// An argument as Java is given it.
template <class T>
const T& given(const T& argument)
{
    return argument;
}

/// C may give null for the empty text.
const char* given(const char* text)
{
    // For a `const char*` this overload and the template match equally well, and the plain
    // function then wins. That is how null texts are caught without a check in each exported
    // function.
    return text ? text : "";
}

/// Calls the method as `callStatic` does, but keeps in what it throws: the call then gives the default, as a missing
/// method does.
template <class Result = void, class... Types>
Result call(const char* classPath, const char* name, const Types&... arguments) noexcept
{
    const auto work = [&] { return engine::java::callStatic<Result>(classPath, name, given(arguments)...); };
    // `Result{}` is the fallback: false for bool, 0 for int and float. There is no such value for
    // void, hence the separate branch.
    if constexpr (std::is_void_v<Result>)
        engine::noThrow(name, work);
    else
        return engine::noThrow(name, Result{}, work);
}

/// The same for a text, copied for a C caller to free.
template <class... Types>
char* callText(const char* classPath, const char* name, const Types&... arguments) noexcept
{
    // The temporary string lives until `strdup` has copied it. Null stands for both a call that
    // threw and a copy that found no memory.
    char* text = engine::noThrow(name, static_cast<char*>(nullptr), [&] {
        return strdup(engine::java::callStatic<std::string>(classPath, name, given(arguments)...).c_str());
    });
    // The fallback is a heap copy too, because the caller will pass whatever it gets to `free()`,
    // which a literal would not survive.
    return text ? text : strdup("");
}

// Lets a `unique_ptr` own text from `strdup`, which must go back through `free()` and not
// `delete`.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

// The device and the app

int getDeviceCapabilityCode()
{
    return call<int>(javaClass::device, "getDeviceCapabilityCode");
}

char* getPackageName()
{
    return callText(javaClass::device, "getPackageName");
}

bool isTablet()
{
    return call<bool>(javaClass::device, "isTablet");
}

bool isInternetAvailable()
{
    return call<bool>(javaClass::device, "hasInternetAccess");
}

void showRate()
{
    call(javaClass::device, "showRate");
}

void showMail()
{
    call(javaClass::device, "showMail");
}

// Shares its Java method with `isInternetAvailable`, so a change to that method alters both
// answers.
bool isBannerLoaded()
{
    return call<bool>(javaClass::device, "hasInternetAccess");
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
    call(javaClass::device, "showToast", message, duration);
}

void showMore()
{
    call(javaClass::device, "showMore");
}

bool isAppInstalled(const char* package)
{
    return call<bool>(javaClass::device, "isAppInstalled", package);
}

void openOtherApps(const char* package)
{
    call(javaClass::device, "openOtherApp", package);
}

char* getStringFromURL(const char* address)
{
    return callText(javaClass::device, "getStringFromURL", address);
}

void showLoadingDialog(const char* title, const char* message)
{
    call(javaClass::device, "showLoadingDialog", title, message);
}

void hideLoadingDialog()
{
    call(javaClass::device, "hideLoadingDialog");
}

int getVersionSDK()
{
    return call<int>(javaClass::device, "getVersionSDK");
}

// The value arrives as a float and is widened on return, so it has no more than float precision.
double getAvailableMemory()
{
    return call<float>(javaClass::device, "getAvailableMemory");
}

void showDialogUpdate(bool flag)
{
    call(javaClass::device, "showDialogUpdate", flag);
}

void copyScreenshot(const char* path, const char* name)
{
    call(javaClass::device, "copyFileToSD", path, name);
}

void exitApp()
{
    call(javaClass::device, "exit");
}

// Games services

bool isGPGSignedIn()
{
    return call<bool>(javaClass::playGames, "getSignedInGPGS");
}

void GPGOpenLeaderboard()
{
    call(javaClass::playGames, "getLeaderboardGPGS");
}

// Gives nothing back, so a failed submission shows only in the log.
void GPGSubmitScore(int score, const char* board)
{
    call(javaClass::playGames, "submitScoreGPGS", score, board);
}

char* GPGGetPlayerName()
{
    return callText(javaClass::playGames, "getPlayerNameGPGS");
}

bool GPGIsScoreLoaded(const char* board)
{
    return call<bool>(javaClass::playGames, "isScoreLoaded", board);
}

// 0 can be a score or the sign of a failed call; the result alone does not tell them apart.
int GPGGetScore(const char* board)
{
    return call<int>(javaClass::playGames, "getScore", board);
}

// Vmax

void showBanner()
{
    call(javaClass::vmaxBanner, "showBanner");
}

void hideBanner()
{
    call(javaClass::vmaxBanner, "hideBanner");
}

void changeBannerToTop()
{
    call(javaClass::vmaxBanner, "changeBannerToTop");
}

void changeBannerToBottom()
{
    call(javaClass::vmaxBanner, "changeBannerToBottom");
}

void showCloseAds()
{
    call(javaClass::vmaxInterstitial, "showInterstitial");
}

void showCloseAdsMust()
{
    call(javaClass::vmaxInterstitial, "showInterstitialMust");
}

void showInterstitialVideo()
{
    call(javaClass::vmaxInterstitialVideo, "showInterstitialVideo");
}

bool isInterstitialVideoAvailable()
{
    return call<bool>(javaClass::vmaxInterstitialVideo, "isInterstitialVideoAvailable");
}

// Chartboost

void showInterstitial()
{
    call(javaClass::chartboost, "showCrossInterstitial");
}

void showInterstitialID()
{
    call(javaClass::chartboost, "showInterstitialID");
}

void showInterstitialEN()
{
    call(javaClass::chartboost, "showInterstitialEN");
}

// Ends in the same Java method as `showInterstitial`, so the two are interchangeable.
void showCrossPromotion()
{
    call(javaClass::chartboost, "showCrossInterstitial");
}

// AdMob

void showBannerAdmob()
{
    // The Java method has the same name as in the Vmax `showBanner`; only the class path tells
    // them apart. Hide this banner with `hideBannerAdmob`, which goes to the same class.
    call(javaClass::adMobBanner, "showBanner");
}

void hideBannerAdmob()
{
    call(javaClass::adMobBanner, "hideBanner");
}

void showInterstitialAdmob()
{
    call(javaClass::adMobInterstitial, "showInterstitialAds");
}

// A failed call also gives false and so looks like "no video loaded".
bool isRewardVideoAvailable()
{
    return call<bool>(javaClass::adMobRewardedVideo, "isRewardedVideoLoaded");
}

void showRewardVideo()
{
    call(javaClass::adMobRewardedVideo, "showRewardedVideo");
}

bool isTriggeredAdsReady()
{
    return call<bool>(javaClass::adMobTriggered, "isTriggeredAdsReady");
}

void showTriggeredAds()
{
    call(javaClass::adMobTriggered, "showTriggeredAds");
}

// Analytics

void logScreen(const char* screen)
{
    call(javaClass::firebase, "logScreen", screen);
}

void logEvent(const char* event)
{
    call(javaClass::firebase, "logScreen", event);
}

// This is the way to the Java method `logEvent` of this service; the C function of that name takes
// another one.
void logAction(const char* category, const char* action)
{
    call(javaClass::firebase, "logEvent", category, action);
}

void logScreenGA(const char* screen)
{
    call(javaClass::secondAnalytics, "logScreen", screen);
}

// Takes the same pair as `logAction` but goes to the second service. Neither forwards to the
// other, so an event meant for both needs both calls.
void logEventGA(const char* category, const char* action)
{
    call(javaClass::secondAnalytics, "logEvent", category, action);
}

// Sharing and notifications

void loginFB()
{
    call(javaClass::facebook, "login");
}

// Goes to an activity class, while `loginFB` goes to the Facebook wrapper.
void shareFB()
{
    call(javaClass::sharingActivity, "share");
}

void clearAllNotification()
{
    call(javaClass::notifyingActivity, "clearAllNotification");
}

void updateNotification(int id, const char* title, const char* message)
{
    call(javaClass::notifyingActivity, "updateNotification", id, title, message);
}

namespace fair::bridge {

std::string takeText(char* text)
{
    // Ownership is taken before the copy is made, so the text is freed even if building the string
    // throws. The owner is destroyed only after the returned string is complete.
    const std::unique_ptr<char, FreeText> owner(text);
    // A `std::string` must not be built from a null pointer, hence the check.
    return text ? text : "";
}

} // namespace fair::bridge
