/*
 * Checks the C functions through which other native code reaches the game's Java methods. For each
 * function expectCalls makes two calls with the same sample arguments: first with no such method,
 * for the default and the logged signature, then with a Table entry that records what it hears and
 * gives an answer. The templates derive arguments, answers and defaults from the function's own
 * type, so a new function needs only one line in the list. The other tests cover exceptions, null
 * texts and a caller written in C, which has to free the texts it gets.
 */
#include "library/JavaBridge.h"

#include "engine/java/Table.h"
#include "library/JavaBridgeText.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <stdexcept>

// Calls the five functions that give texts, from C. Defined in JavaBridgeFromC.c.
extern "C" void takeTextsInC(char* joined, int size);

namespace fair::bridge {
namespace {

using engine::java::Arguments;

// The type that a C parameter or result has on the Java side of the Table: both kinds of char
// pointer become a string, a double becomes a float, and the rest stay as they are.
template <class T>
using InJava = std::conditional_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, std::string,
                                  std::conditional_t<std::is_same_v<T, double>, float, T>>;

/// What the function gives; a text is taken over, so that a leak or a bad free shows under the sanitizers. A null text
/// is no text at all.
template <class Result, class... Types>
auto answer(Result (*function)(Types...), const std::tuple<Types...>& given)
{
    if constexpr (std::is_same_v<Result, char*>) {
        char* text = std::apply(function, given);
        // A null becomes nullopt, so it cannot pass for the empty text that a failed call must
        // give.
        return text ? std::optional(takeText(text)) : std::nullopt;
    } else {
        return std::apply(function, given);
    }
}

/// What a function gives when its method is missing: the empty text, not a null one, where it gives a text.
template <class Result>
auto failure()
{
    if constexpr (std::is_same_v<Result, char*>)
        return std::optional<std::string>("");
    else
        return Result{};
}

/// A value that is not the default, and differs from place to place.
template <class T>
T sample(std::size_t place)
{
    constexpr const char* texts[] = {"first", "second", "third"};
    // A pointer also converts to bool, so bool is kept out of the texts and is true in every
    // place. Places count from 0: an int followed by two texts gives 1, "second", "third". The
    // three texts suffice for places 0 to 2, and for void nothing is returned.
    if constexpr (std::is_convertible_v<const char*, T> && !std::is_same_v<T, bool>)
        return texts[place];
    else if constexpr (!std::is_void_v<T>)
        return static_cast<T>(place + 1);
}

/// The function must call that method once, with its arguments in order, and give back the answer.
/// In `method`, a "T" among the arguments or as the result stands for a Java string.
template <class Result, class... Types>
void expectCalls(Result (*function)(Types...), const std::string& classPath, const std::string& method)
{
    // Names the method in each failure, as all the functions share the checks below.
    SCOPED_TRACE(classPath + '.' + method);
    const std::string name = method.substr(0, method.find('('));
    // "showToast(TI)V" becomes the name showToast and the descriptor (Ljava/lang/String;I)V. Only
    // the part from the bracket on is expanded, so the T in isTablet is left alone.
    std::string descriptor;
    for (const char code : method.substr(name.size()))
        descriptor += code == 'T' ? "Ljava/lang/String;" : std::string{code};

    // A lambda called on the spot, only to number the parameter types, so that each gets the
    // sample of its own place.
    const auto given = []<std::size_t... place>(std::index_sequence<place...>)
    {
        return std::tuple{sample<Types>(place)...};
    }
    (std::index_sequence_for<Types...>{});

    // No Table is alive at this point, so the method cannot be found and the function has to fall
    // back on its default.
    const support::LogCapture log;
    if constexpr (std::is_void_v<Result>)
        std::apply(function, given);
    else
        EXPECT_EQ(answer(function, given), failure<Result>());
    // The Table below is given just the class and the name, so it is here that the written
    // descriptor is compared.
    EXPECT_TRUE(log.contains(classPath + '.' + name + descriptor)) << log.text();

    std::vector<Arguments> heard;
    // Ends with this function, and its method with it. isBannerLoaded relies on that: it must find
    // hasInternetAccess gone again after isInternetAvailable was tested with it.
    engine::java::Table java;
    // The parameters are spelled out as Java-side types, so a text is recorded as a string of its
    // own and not as the caller's pointer.
    java.define(classPath, name, [&](InJava<Types>... arguments) {
        heard.push_back({arguments...});
        return sample<InJava<Result>>(0);
    });
    if constexpr (std::is_void_v<Result>)
        std::apply(function, given);
    else
        EXPECT_EQ(answer(function, given), sample<decltype(answer(function, given))>(0));
    // One element, so a second call fails as well as a changed or swapped argument.
    EXPECT_THAT(heard, testing::ElementsAre(std::apply([](auto... each) { return Arguments{each...}; }, given)));
}

TEST(JavaBridge, EveryFunctionCallsItsMethod)
{
    const std::string device = "com/tolmiworks/wrapper/VombaraWrapper";
    expectCalls(getDeviceCapabilityCode, device, "getDeviceCapabilityCode()I");
    expectCalls(getPackageName, device, "getPackageName()T");
    expectCalls(isTablet, device, "isTablet()Z");
    expectCalls(isInternetAvailable, device, "hasInternetAccess()Z");
    expectCalls(showRate, device, "showRate()V");
    expectCalls(showMail, device, "showMail()V");
    // Asks the same method as isInternetAvailable; the test fixes the pairing, whatever the names
    // say.
    expectCalls(isBannerLoaded, device, "hasInternetAccess()Z");
    expectCalls(getUUID, device, "getUUID()T");
    expectCalls(getCountry, device, "getCountry()T");
    expectCalls(displayToast, device, "showToast(TI)V");
    expectCalls(showMore, device, "showMore()V");
    expectCalls(isAppInstalled, device, "isAppInstalled(T)Z");
    expectCalls(openOtherApps, device, "openOtherApp(T)V");
    expectCalls(getStringFromURL, device, "getStringFromURL(T)T");
    expectCalls(showLoadingDialog, device, "showLoadingDialog(TT)V");
    expectCalls(hideLoadingDialog, device, "hideLoadingDialog()V");
    expectCalls(getVersionSDK, device, "getVersionSDK()I");
    // Java gives a float and C gets a double; the sample 1 is exact in both.
    expectCalls(getAvailableMemory, device, "getAvailableMemory()F");
    expectCalls(showDialogUpdate, device, "showDialogUpdate(Z)V");
    expectCalls(copyScreenshot, device, "copyFileToSD(TT)V");
    expectCalls(exitApp, device, "exit()V");

    const std::string games = "com/tolmiworks/wrapper/VombaraPlayGames";
    expectCalls(isGPGSignedIn, games, "getSignedInGPGS()Z");
    expectCalls(GPGOpenLeaderboard, games, "getLeaderboardGPGS()V");
    // The number comes before the text here, so the samples are 1 and "second".
    expectCalls(GPGSubmitScore, games, "submitScoreGPGS(IT)V");
    expectCalls(GPGGetPlayerName, games, "getPlayerNameGPGS()T");
    expectCalls(GPGIsScoreLoaded, games, "isScoreLoaded(T)Z");
    expectCalls(GPGGetScore, games, "getScore(T)I");

    const std::string library = "com/tolmiworks/library/";
    expectCalls(showBanner, library + "VmaxBannerWrapperNoAPI", "showBanner()V");
    expectCalls(hideBanner, library + "VmaxBannerWrapperNoAPI", "hideBanner()V");
    expectCalls(changeBannerToTop, library + "VmaxBannerWrapperNoAPI", "changeBannerToTop()V");
    expectCalls(changeBannerToBottom, library + "VmaxBannerWrapperNoAPI", "changeBannerToBottom()V");
    expectCalls(showCloseAds, library + "VmaxInterstitialWrapper", "showInterstitial()V");
    expectCalls(showCloseAdsMust, library + "VmaxInterstitialWrapper", "showInterstitialMust()V");
    expectCalls(showInterstitialVideo, library + "VmaxInterstitialVideoWrapper", "showInterstitialVideo()V");
    expectCalls(isInterstitialVideoAvailable, library + "VmaxInterstitialVideoWrapper",
                "isInterstitialVideoAvailable()Z");
    expectCalls(showInterstitial, library + "ChartboostWrapper", "showCrossInterstitial()V");
    expectCalls(showInterstitialID, library + "ChartboostWrapper", "showInterstitialID()V");
    expectCalls(showInterstitialEN, library + "ChartboostWrapper", "showInterstitialEN()V");
    // Reaches the same method as showInterstitial.
    expectCalls(showCrossPromotion, library + "ChartboostWrapper", "showCrossInterstitial()V");
    expectCalls(showBannerAdmob, library + "AdMobBannerWrapper", "showBanner()V");
    expectCalls(hideBannerAdmob, library + "AdMobBannerWrapper", "hideBanner()V");
    expectCalls(showInterstitialAdmob, library + "AdMobInterstitialAdsWrapper", "showInterstitialAds()V");
    expectCalls(isRewardVideoAvailable, library + "AdMobRewardedVideoWrapper", "isRewardedVideoLoaded()Z");
    expectCalls(showRewardVideo, library + "AdMobRewardedVideoWrapper", "showRewardedVideo()V");
    expectCalls(isTriggeredAdsReady, library + "AdMobTriggeredAdsWrapper", "isTriggeredAdsReady()Z");
    expectCalls(showTriggeredAds, library + "AdMobTriggeredAdsWrapper", "showTriggeredAds()V");
    expectCalls(logScreen, library + "FirebaseWrapper", "logScreen(T)V");
    // An event goes out as a screen, while logAction is the function that reaches Java's logEvent.
    expectCalls(logEvent, library + "FirebaseWrapper", "logScreen(T)V");
    expectCalls(logAction, library + "FirebaseWrapper", "logEvent(TT)V");
    expectCalls(logScreenGA, library + "AnalyticsWrapper", "logScreen(T)V");
    expectCalls(logEventGA, library + "AnalyticsWrapper", "logEvent(TT)V");
    expectCalls(loginFB, library + "FacebookWrapper", "login()V");

    // This class lies in another package than the one for the two notification functions.
    expectCalls(shareFB, "com/vostragames/sembrawita/AppActivity", "share()V");
    expectCalls(clearAllNotification, "com/tolmiworks/fendorimas/AppActivity", "clearAllNotification()V");
    expectCalls(updateNotification, "com/tolmiworks/fendorimas/AppActivity", "updateNotification(ITT)V");

    // What a function gives when memory runs out.
    EXPECT_EQ(takeText(nullptr), "");
}

TEST(JavaBridge, WhatAMethodThrowsStaysInTheFunctionWhichGivesItsDefault)
{
    // The callers may be C code, which cannot handle a C++ exception, so none may leave a bridge
    // function.
    const std::string device = "com/tolmiworks/wrapper/VombaraWrapper";
    engine::java::Table java;
    // The result type is written out because a body that only throws would be deduced as void.
    java.define(device, "isTablet", []() -> bool { throw std::bad_alloc(); });
    java.define(device, "getDeviceCapabilityCode", []() -> int { throw std::runtime_error("no device"); });
    // An int is no std::exception, so only a handler for everything stops this one.
    java.define(device, "getAvailableMemory", []() -> float { throw 1; });
    java.define(device, "getPackageName", []() -> std::string { throw std::bad_alloc(); });
    java.define(device, "showRate", [] { throw std::logic_error("no store"); });

    const support::LogCapture log;
    EXPECT_FALSE(isTablet());
    EXPECT_EQ(getDeviceCapabilityCode(), 0);
    EXPECT_EQ(getAvailableMemory(), 0.0);
    // Running out of memory in the method still gives an empty text to free, not a null one.
    EXPECT_EQ(answer(getPackageName, {}), failure<char*>());
    showRate();
    // Each function must log its own name, whatever kind of thing was thrown.
    for (const char* method :
         {"isTablet", "getDeviceCapabilityCode", "getAvailableMemory", "getPackageName", "showRate"})
        EXPECT_TRUE(log.contains(method + std::string(" stopped an exception"))) << log.text();
    // Where the exception carries a message, that is logged too.
    EXPECT_TRUE(log.contains("no store")) << log.text();
}

TEST(JavaBridge, ANullTextReachesJavaAsTheEmptyOne)
{
    std::vector<Arguments> heard;
    engine::java::Table java;
    // The parameters are strings, which cannot be built from a null pointer, so the bridge has to
    // replace the null before the call.
    java.define("com/tolmiworks/wrapper/VombaraWrapper", "showToast", [&](std::string message, int duration) {
        heard.push_back({message, duration});
    });
    java.define("com/tolmiworks/fendorimas/AppActivity", "updateNotification",
                [&](int id, std::string title, std::string message) {
                    heard.push_back({id, title, message});
                });
    displayToast(nullptr, 2);
    // A real text next to a null one shows that each argument is replaced by itself.
    updateNotification(1, "Halo", nullptr);
    EXPECT_THAT(heard, testing::ElementsAre(Arguments{"", 2}, Arguments{1, "Halo", ""}));
}

TEST(JavaBridge, ACCallerGetsEachTextToFree)
{
    const std::string device = "com/tolmiworks/wrapper/VombaraWrapper";
    engine::java::Table java;
    java.define(device, "getPackageName", [] { return std::string("com.example.fair"); });
    // An empty answer, to be set beside the failed getUUID: both must reach C as a text of no
    // characters.
    java.define(device, "getCountry", [] { return std::string(); });
    java.define(device, "getStringFromURL", [](std::string address) { return address + " read"; });
    java.define("com/tolmiworks/wrapper/VombaraPlayGames", "getPlayerNameGPGS", [] { return std::string("Sefa"); });

    // The device has no getUUID.
    char joined[200];
    takeTextsInC(joined, sizeof joined);
    // The second and third bars follow the failed getUUID and the empty country; a null from
    // either would read "(null)". The whole text has 49 characters and fits the buffer, so nothing
    // is cut off.
    EXPECT_STREQ(joined, "com.example.fair|||https://example.org read|Sefa|");
}

} // namespace
} // namespace fair::bridge
