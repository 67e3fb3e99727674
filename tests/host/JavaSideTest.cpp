/*
 * Asks the analytics, ad and device functions in a hosted game one after the other, then checks
 * the answers, the links that were opened and that nothing was logged.
 */
#include "Settings.h"
#include "library/GlobalVar.h"
#include "library/ads/TolmiAds.h"
#include "library/ads/TolmiAnalytics.h"
#include "library/ads/TolmiVideoAds.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

namespace fair {
namespace {

using JavaSideTest = support::GameTest;
using testing::EndsWith;

TEST_F(JavaSideTest, AnswersEverythingThatTheGameAsks)
{
    TolmiAnalytics::logScreen("SceneInfo");
    TolmiAnalytics::logAction("Button", "Web");
    TolmiAds::showBanner();
    TolmiAds::showInterstitial(false);
    TolmiAds::runClosingAdStep([] {});
    EXPECT_FALSE(TolmiVideoAds::isVideoAvailable());
    EXPECT_FALSE(GlobalVar::jniIsTablet());
    GlobalVar::jniHasInternet();
    GlobalVar::jniShowRate();
    GlobalVar::jniShowMail();

    // ElementsAre wants exactly two links in this order, so the calls before jniShowRate must not
    // open one.
    EXPECT_THAT(links, testing::ElementsAre(EndsWith(GlobalVar::jniGetPackageName() + "/android"),
                                            EndsWith(settings::mailAddress)));
    EXPECT_EQ(log.text(), "");
}

} // namespace
} // namespace fair
