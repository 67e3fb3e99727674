/*
 * Checks when advertisements are shown, which network is chosen, and how a watched video is paid
 * for. The tests define the Java methods that the game calls, and these add a word to a shared
 * record, so one string shows both which calls were made and their order. The flags and counters
 * of TolmiAds are static and outlive a test, so the tests that depend on them set them first.
 */
#include "library/TolmiDB.h"
#include "library/XpListener.h"
#include "library/ads/TolmiAds.h"
#include "library/ads/TolmiVideoAds.h"
#include "tests/library/ads/PromotionTest.h"

namespace fair {
namespace {

class AdsTest : public PromotionTest {
protected:
    // Defining a method again replaces the earlier answer, so a test can change what is ready
    // between rounds. The flags are captured by value because the calls come after this function
    // has returned.
    void setInterstitials(bool adMobReady, bool kidozReady)
    {
        phone->define(javaClass::adMobInterstitial, "isInterstitialReady", [adMobReady] { return adMobReady; });
        phone->define(javaClass::kidozInterstitial, "isInterstitialReady", [kidozReady] { return kidozReady; });
        phone->define(javaClass::adMobInterstitial, "showInterstitialAds",
                      [this](bool flag) { record += format("adMob(%d) ", flag); });
        phone->define(javaClass::kidozInterstitial, "showInterstitialAds",
                      [this](bool flag) { record += format("kidoz(%d) ", flag); });
    }

    void note(const char* wrapper, const char* method, const std::string& word)
    {
        // The word is captured by value, since the caller's string is gone by the time the method
        // is called.
        phone->define(wrapper, method, [this, word] { record += word + ' '; });
    }

    std::string record;
};

TEST_F(AdsTest, TheFirstInterstitialAndEveryOtherCrossOneShowNothing)
{
    setInterstitials(true, false);
    note(javaClass::chartboost, "showCrossInterstitial", "cross");
    TolmiAds::_isFirstAd = true;
    TolmiAds::_crossInterstitialCounter = 0;
    for (int i = 0; i < 3; ++i) {
        TolmiAds::showInterstitial(false);
        TolmiAds::showCrossInterstitial();
        record += "| ";
    }
    // The first round shows nothing at all. The second shows both kinds, and the third only the
    // ordinary one, as the cross counter lets every second call through.
    EXPECT_EQ(record, "| adMob(0) cross | adMob(0) | ");
}

TEST_F(AdsTest, TheClosingStepPrefersANetworkToThePage)
{
    // The case without a page comes first, because a picture once provided stays for the rounds
    // after it. With nothing ready and no page, the second network is asked all the same and the
    // step goes on.
    const struct {
        bool adMob, kidoz, page;
        const char* expected;
    } cases[] = {
        {false, false, false, "hide kidoz(1) after"},
        {true, true, true, "hide adMob(1) after"},
        {false, true, true, "hide kidoz(1) after"},
        {false, false, true, "hide "},
    };
    TolmiAds::_isFirstAd = false;
    note(javaClass::adMobBanner, "hideBanner", "hide");
    for (const auto& [adMob, kidoz, page, expected] : cases) {
        record.clear();
        setInterstitials(adMob, kidoz);
        if (page)
            provide("exit_ads_id", 1);
        TolmiAds::runClosingAdStep([this] { record += "after"; });
        wait(0.5f);
        EXPECT_EQ(record, expected);
    }
    // In the last case the page is open and the step has not gone on; closing the page is what
    // runs it.
    pressBack();
    EXPECT_EQ(record, "hide after");
}

TEST_F(AdsTest, TheVideoPlaysFromTheNetworkThatWasReady)
{
    note(javaClass::adMobRewardedVideo, "showRewardedVideo", "adMob");
    note(javaClass::inmobiRewardedVideo, "showRewardedVideo", "inMobi");
    EXPECT_FALSE(TolmiVideoAds::isVideoAvailable());
    for (const auto& [wrapper, question] :
         {std::pair<const char*, const char*>{javaClass::inmobiRewardedVideo, "isRewardedVideoReady"},
          {javaClass::adMobRewardedVideo, "isRewardedVideoLoaded"}}) {
        // The two networks answer under different method names. In the second round both are
        // ready, and the one added last is played.
        phone->define(wrapper, question, [] { return true; });
        EXPECT_TRUE(TolmiVideoAds::isVideoAvailable());
        TolmiVideoAds::playVideo(0);
    }
    EXPECT_EQ(record, "inMobi adMob ");
}

TEST_F(AdsTest, AWatchedVideoPaysAtOnceAndTellsAListeningScreenALittleLater)
{
    struct Shop : Layer, XpListener {
        void getXpListnener(bool watched) override { heard.push_back(watched); }
        std::vector<bool> heard;
    };
    TolmiVideoAdsListener::onVideoSuccess();
    EXPECT_EQ(TolmiDB::getUserXP(), 1);

    layer->removeFromParent();
    const Shop* shop = director().runningScene()->add(make<Shop>(), {.tag = 1});
    TolmiVideoAdsListener::onVideoSuccess();
    TolmiVideoAdsListener::onVideoCanceled();
    // The cancelled video pays nothing: one star came from the first success and one from the
    // second.
    EXPECT_EQ(TolmiDB::getUserXP(), 2);
    wait(0.1f);
    // After a tenth of a second the screen has heard nothing, and after two tenths both results
    // have come, in the order they happened.
    EXPECT_TRUE(shop->heard.empty());
    wait(0.1f);
    EXPECT_EQ(shop->heard, std::vector({true, false}));
}

} // namespace
} // namespace fair
