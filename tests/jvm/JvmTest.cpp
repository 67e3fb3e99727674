/*
 * Drives the game's Java calls against a real virtual machine, where wrong JNI use shows. The
 * suite starts one machine, and its test/Journal class loads the game library. Calls then go from
 * C++ to Java classes that note what they hear, and journal() fetches those notes for comparison.
 * Callbacks take the other way, from Java into the library. Each test has its own writable folder
 * and store.
 */
#include "engine/java/Java.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "library/GlobalVar.h"
#include "library/JavaBridge.h"
#include "library/JavaClasses.h"
#include "library/TolmiDB.h"
#include "library/TolmiUserData.h"
#include "library/ads/TolmiAds.h"
#include "library/ads/TolmiAnalytics.h"
#include "library/ads/TolmiVideoAds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <jni.h>

/// A JVM never frees what it allocates at start.
extern "C" const char* __lsan_default_options()
{
    // LeakSanitizer finds this function by its name and reads its options from the text.
    return "detect_leaks=0";
}

namespace fair {
namespace {

using java::callStatic;

/// A real JVM, checking every use of JNI, in which the classes of java/ have loaded the game's library.
class JvmTest : public testing::Test {
protected:
    // Done once for the suite, as JNI supports only one virtual machine in a process.
    static void SetUpTestSuite()
    {
        std::string classPath = "-Djava.class.path=" JAVA_PART_JAR;
        std::string check = "-Xcheck:jni";
        std::string smallHeap = "-Xmx32m";
        // The options hold plain pointers into the three strings, which must therefore live until
        // the machine is created.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {check.data(), nullptr}, {smallHeap.data(), nullptr}};
        JavaVMInitArgs arguments{JNI_VERSION_1_6, std::size(options), options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
            return;
        const jclass journal = env->FindClass("test/Journal");
        env->CallStaticVoidMethod(journal, env->GetStaticMethodID(journal, "load", "(Ljava/lang/String;)V"),
                                  env->NewStringUTF(GAME_LIBRARY));
        // Stays false when the machine does not start or when load throws; SetUp then fails each
        // test instead of letting it call into nothing.
        loaded = !env->ExceptionCheck();
    }

    void SetUp() override
    {
        ASSERT_TRUE(loaded);
        setWritableFolder(home.path());
        store().open(home.path("store"));
        TolmiUserData::init();
        // Lines from opening the store must not count in tests that want an empty log.
        log.clear();
    }
    void TearDown() override { store().close(); }

    // Gives what Java noted since the last call, so each comparison covers only the calls made
    // after the one before.
    static std::string journal() { return callStatic<std::string>("test/Journal", "take"); }

    static inline bool loaded = false;
    support::TempFolder home;
    support::LogCapture log;
};

TEST_F(JvmTest, TheLoadHookCreatesTheApplication)
{
    EXPECT_NE(Application::current(), nullptr);
}

TEST_F(JvmTest, EveryKindOfArgumentAndResultArrives)
{
    EXPECT_EQ(GlobalVar::jniGetDeviceCapabilityCode(), 1);
    EXPECT_EQ(GlobalVar::jniGetPackageName(), "com.example.fair");
    EXPECT_TRUE(GlobalVar::jniIsTablet());
    EXPECT_EQ(::getAvailableMemory(), 1.5);
    EXPECT_EQ(GlobalVar::jniGetCountry(), "");
    // Java counts UTF-16 units: the accented letter is one and the wheel a surrogate pair, which
    // makes 3. The wheel also lies beyond U+FFFF, where JNI's modified UTF-8 differs from the
    // standard form.
    EXPECT_EQ(GlobalVar::jniGetStringFromURL("é🎡"), "é🎡 has 3");

    GlobalVar::jniDisplayToast("Halo", 2);
    GlobalVar::jniCopyScreenshot("a.png");
    ::logEvent("Tap");
    // The bare picture name arrives as two texts, its path in the writable folder and the name
    // itself, and the bridge's logEvent arrives as a screen.
    EXPECT_EQ(journal(), "toast Halo 2;copy " + home.path("a.png") + " a.png;screen Tap;");

    TolmiAnalytics::logScreen("SceneMap");
    TolmiAnalytics::logAction("Button", "Web");
    TolmiAnalytics::addEvent("a", "1");
    TolmiAnalytics::addEvent("b", 2);
    TolmiAnalytics::logEvent("Done");
    // The journal tells the two addEvent overloads apart: "1" came as text, 2 as an int.
    EXPECT_EQ(journal(), "screen SceneMap;event Button Web;a text 1;b int 2;custom Done;");
    EXPECT_EQ(log.text(), "");
}

TEST_F(JvmTest, WhatIsMissingOrThrowsIsLoggedAndGivesTheDefault)
{
    EXPECT_EQ(GlobalVar::jniGetUUID(), "");
    EXPECT_EQ(GlobalVar::jniGetSDKVersionInt(), 0);
    EXPECT_FALSE(GlobalVar::jniHasInternet());
    ::updateNotification(1, "a", "b");
    for (const char* signature :
         {"VombaraWrapper.getUUID()Ljava/lang/String;", "getVersionSDK()I", "hasInternetAccess()Z",
          "com/tolmiworks/fendorimas/AppActivity.updateNotification(ILjava/lang/String;Ljava/lang/String;)V"})
        EXPECT_TRUE(log.contains(signature)) << signature;
    // A call that works after the failures shows that no Java exception was left pending, which
    // would forbid most further JNI calls.
    EXPECT_TRUE(GlobalVar::jniIsTablet());
}

TEST_F(JvmTest, CallsLeaveNoReferencesBehind)
{
    // Together these texts are several times the JVM's heap.
    const std::string text(1 << 20, 'x');
    // A hundred texts of 1 MiB go over and come back longer, at least 200 MiB through a heap of
    // 32. Local references that stayed behind would keep the strings from being collected.
    for (int i = 0; i < 100; ++i)
        ASSERT_GT(GlobalVar::jniGetStringFromURL(text).size(), text.size());
}

TEST_F(JvmTest, AdsGoOutAndTheirCallbacksAct)
{
    TolmiAds::showBanner();
    TolmiAds::setBannerBackdropVisible(true);
    // The call enters Java and comes back into the library through the exported native function.
    callStatic(javaClass::adMobBanner, "onBannerLoaded");
    EXPECT_EQ(journal(), "hide;show;backdrop true;");

    TolmiAds::_isFirstAd = false;
    TolmiAds::runClosingAdStep([] {});
    callStatic(javaClass::adMobBanner, "onBannerLoaded");
    callStatic(javaClass::adMobBanner, "onBannerNotLoaded");
    // Once the closing step has run, a banner that loads late is not shown: the same callback is
    // made, yet there is no "show" here.
    EXPECT_EQ(journal(), "hide;interstitial true;hide;hide;");

    ASSERT_TRUE(TolmiVideoAds::isVideoAvailable());
    TolmiVideoAds::playVideo(0);
    callStatic(javaClass::adMobRewardedVideo, "onVideoCanceled");
    // The video ended as canceled, and still the count stands at 1.
    EXPECT_EQ(TolmiDB::getUserXP(), 1);
    EXPECT_EQ(log.text(), "");
}

} // namespace
} // namespace fair
