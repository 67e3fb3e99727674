#include "engine/platform/Store.h"
#include "library/Layout.h"
#include "library/Routes.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiUserData.h"
#include "library/ads/TolmiCrossAdsDialog.h"
#include "library/ads/TolmiVideoAds.h"
#include "scenes/frontend/SceneBahasa.h"
#include "scenes/frontend/SceneInfo.h"
#include "scenes/frontend/SceneKhususOrangTua.h"
#include "tests/library/ads/PromotionTest.h"
#include "tests/loopback/LoopbackServer.h"

namespace fair {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The first node of that kind on the screen that passes the test.
template <class T>
T* findOnScreen(const std::function<bool(T&)>& matches)
{
    T* found = nullptr;
    director().runningScene()->forEachInTree([&](Node& node) {
        // The walk goes on through the whole tree, so the check of found is what keeps the first
        // match and spares the later nodes the test. Without a match the result is null.
        if (auto* candidate = dynamic_cast<T*>(&node); !found && candidate && matches(*candidate))
            found = candidate;
    });
    return found;
}

bool shows(const std::string& picture)
{
    return findOnScreen<Sprite>([&](Sprite& sprite) { return sprite.isShown() && sprite.pictureName() == picture; });
}

class SplashTest : public support::GameTest {
protected:
    void SetUp() override
    {
        launch();
        TolmiUserData::SaveStringData("resourcespath", "");
    }

    // Ends when the splash has given way to another screen or the game has ended, so a failed
    // start does not use up the whole time limit. A failed ASSERT leaves only this helper, and the
    // test that called it goes on.
    void runSplash()
    {
        show(routes::splash());
        ASSERT_TRUE(stepUntil([&] { return runtime->hasEnded() || runtime->screens().back() != "SceneSplash"; }));
    }
};

TEST_F(SplashTest, OnlyANewVersionIsUnpacked)
{
    const std::string font = home.path("Resources/fonts/Tulisora.ttf");
    // An older version in the store makes the first run unpack. That run is expected to leave the
    // current version behind, so that the second finds nothing new.
    store().setString("APP_VERSION", "0.9");
    runSplash();
    EXPECT_EQ(runtime->screens().back(), "SceneBahasa");
    EXPECT_TRUE(store().getBool("assetLoaded"));
    ASSERT_TRUE(fileExists(font));

    // A second unpacking would overwrite this text, so its survival proves that there was none.
    home.write("Resources/fonts/Tulisora.ttf", "untouched");
    store().setBool("bLang", false);
    runSplash();
    EXPECT_EQ(runtime->screens().back(), "SceneOpening");
    EXPECT_EQ(readFile(font), "untouched");
}

TEST_F(SplashTest, AFailedUnpackingIsExplainedAndTriedAgainAtTheNextStart)
{
    store().setBool("assetLoaded", false);
    // A file stands where the folder has to go.
    const std::string obstacle = home.write("Resources", "");
    runSplash();
    EXPECT_THAT(messages, ElementsAre(HasSubstr("could not be prepared: The game's data cannot be saved")));
    EXPECT_TRUE(runtime->hasEnded());
    quit();

    // The new runtime gets the same writable folder, so it starts from what the failed run stored,
    // now with the obstacle gone.
    std::remove(obstacle.c_str());
    runtime.emplace(Runtime::Options{
        .packageFolder = support::buildFolder() + "package", .writableFolder = home.path(), .offline = true});
    // With true as the fallback, only a false that was really stored can pass.
    EXPECT_FALSE(store().getBool("assetLoaded", true));
    runtime->launch();
    ASSERT_TRUE(stepUntil([&] { return runtime->screens().back() == "SceneBahasa"; }));
    EXPECT_TRUE(fileExists(home.path("Resources/fonts/Tulisora.ttf")));
}

using FrontEndTest = PromotionTest;

TEST_F(FrontEndTest, TheFirstLanguageTappedAfterTheEntranceHolds)
{
    show(SceneBahasa::scene());
    // This tap falls in the entrance and must change nothing. Of the two taps after the wait, with
    // no pause between them, the first must win.
    tap(inLayout(812, 344));
    EXPECT_TRUE(store().getBool("bLang", true));
    wait(1.2f);
    tap(inLayout(512, 254));
    tap(inLayout(512, 344));
    EXPECT_FALSE(store().getBool("bLang", true));
    EXPECT_EQ(GlobalVar::getLanguage(), GlobalVar::English);
}

// The three taps should leave the music on, off and on: the first is refused, the second switches
// it off and the third on again. The stored setting, the icon and the text must agree each time.
TEST_F(FrontEndTest, TheMusicSwitchShowsWhatIsStoredEvenAfterARefusedTap)
{
    show(SceneKhususOrangTua::scene());
    for (const bool on : {true, false, true}) { // The first tap falls in the entrance.
        tap(inLayout(332, 455));
        wait(1);
        EXPECT_EQ(TolmiAudio::isMusicEnabled(), on);
        EXPECT_EQ(shows("SceneKhususOrangTua/IconMusik.png"), on);
        EXPECT_EQ(shows("SceneKhususOrangTua/TextMusikHidup.png"), on);
    }
}

TEST_F(FrontEndTest, EachLinkOfTheInformationPageOpensAndIsLoggedOnceForADoubleTap)
{
    std::vector<std::string> actions;
    phone->define(javaClass::firebase, "logEvent",
                  [&](const std::string&, const std::string& action) { actions.push_back(action); });
    show(SceneInfo::scene());
    wait(1.5f);
    for (const Vec2 button : {Vec2{881, 196}, {198, 170}, {240, 369}, {421, 369}, {601, 369}, {782, 369}}) {
        // The second tap follows without a wait, so a button that did not guard itself would put
        // its link in the list twice.
        tap(inLayout(button));
        tap(inLayout(button));
        wait(0.5f);
    }
    EXPECT_THAT(links, ElementsAre(settings::siteUrl, HasSubstr(settings::mailAddress), settings::googlePlusUrl,
                                   settings::facebookUrl, settings::twitterUrl, settings::instagramUrl));
    // Five actions for six links: the mail button opens its link but is not logged.
    EXPECT_THAT(actions, ElementsAre("Web", "GooglePlus", "Facebook", "Twitter", "Instagram"));
}

class MenuTest : public PromotionTest {
protected:
    void SetUp() override
    {
        PromotionTest::SetUp();
        show(routes::menu());
        wait(2);
    }

    // Null when that dialog is not on the screen, which the tests use to check that it is closed.
    static Node* dialog(int code)
    {
        return director().runningScene()->childTagged(1)->childNamed(TolmiGUI::getDialogName(code));
    }

    void openStarsDialog()
    {
        tap(fromRight(974, 712));
        wait(0.6f);
    }

    /// The dialog keeps this button hidden, so no finger can reach it.
    void askForVideo()
    {
        openStarsDialog();
        Button* watch = findOnScreen<Button>([](Button& button) {
            const auto* picture = dynamic_cast<Sprite*>(button.normalPicture());
            return picture && picture->pictureName().ends_with("ButtonTontonVideo.png");
        });
        ASSERT_TRUE(watch);
        // Enabled and activated by hand, which takes the same callback as a finger would.
        watch->setEnabled(true);
        watch->activate();
        wait(0.6f);
    }
};

TEST_F(MenuTest, ThePromotedAndThePlainExitDialogTakeTurns)
{
    provide("exit_ads_id", 7);
    // This flag is static and outlives a test, so it is set here to make the promoted dialog come
    // first.
    TolmiCrossAdsDialog::shouldShowExitAds = true;
    for (const bool promoted : {true, false, true}) {
        pressBack();
        pressBack(); // Too soon to close it.
        wait(0.6f);
        EXPECT_EQ(TolmiCrossAdsDialog::isShowingExitAds(), promoted);
        // The plain dialog must be absent exactly when the promoted one shows, so the two can
        // never be up together.
        EXPECT_EQ(dialog(TolmiGUI::DIALOG_EXIT) == nullptr, promoted);
        pressBack();
        wait(0.7f);
        EXPECT_EQ(TolmiGUI::STATE_DIALOG, TolmiGUI::NoDialog);
    }
}

TEST_F(MenuTest, NothingUnfreezesItWhileAVideoPlaysAndTheStarIsShownAfterwards)
{
    // Both answers are needed for the video to start: a connection, and a video that is loaded.
    phone->define(javaClass::device, "hasInternetAccess", [] { return true; });
    phone->define(javaClass::adMobRewardedVideo, "isRewardedVideoLoaded", [] { return true; });
    askForVideo();
    wait(12); // The title's narration ends meanwhile.
    pressBack();
    wait(1);
    // The state must still be DialogMoving after the narration's end and the back key, since
    // either could have released the menu under the video.
    EXPECT_EQ(TolmiGUI::STATE_DIALOG, TolmiGUI::DialogMoving);

    TolmiVideoAdsListener::onVideoSuccess();
    wait(1);
    EXPECT_TRUE(findOnScreen<Label>([](Label& counter) { return counter.text() == "1"; }));
    // Opening the dialog again shows that the menu takes touches once more.
    openStarsDialog();
    EXPECT_TRUE(dialog(TolmiGUI::DIALOG_DAPATKAN_BINTANG));
}

TEST_F(MenuTest, AVideoThatCannotPlayIsExplained)
{
    for (const bool online : {false, true}) {
        // A fresh phone for each round, so no answer from the one before remains. Whether a video
        // is loaded is left undefined here, so being online leads to the failure picture and being
        // offline to the one for a missing connection.
        phone.emplace();
        phone->define(javaClass::device, "hasInternetAccess", [online] { return online; });
        askForVideo();
        EXPECT_TRUE(shows(online ? "DialogKonfirmasi/IconVideoGagal.png" : "DialogKonfirmasi/IconTidakAdaKoneksi.png"));
        pressBack();
        wait(0.5f);
        EXPECT_FALSE(dialog(TolmiGUI::DIALOG_VIDEO_GAGAL));
    }
}

} // namespace
} // namespace fair
