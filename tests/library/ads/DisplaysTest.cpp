#include "library/GlobalVar.h"
#include "library/ads/TolmiCrossAdsDialog.h"
#include "library/ads/TolmiCrossAdsInterstitial.h"
#include "library/ads/TolmiCrossAdsSide.h"
#include "tests/library/ads/PromotionTest.h"

namespace fair {
namespace {

using testing::ElementsAre;
using Dialog = TolmiCrossAdsDialog;
using Page = TolmiCrossAdsInterstitial;
using Side = TolmiCrossAdsSide;

class DisplaysTest : public PromotionTest {
protected:
    void provideIcons(int count)
    {
        for (int i = 1; i <= count; ++i)
            provide(format("icon_ads%d", i), i, {100, 100});
    }

    void showDialog()
    {
        Dialog::showExitAdsWithLocalCallback(
            layer, "PanelDialog.png", "ButtonClose.png", [this](Node*) { ++closings; }, 99);
        wait(0.6f);
    }

    void showPage()
    {
        Page::showInterstitial([this](Node*) { ++closings; });
        wait(0.3f);
    }

    int closings = 0;
};

TEST_F(DisplaysTest, TheSidePanelShowsIconsOnlyWhenAllFourAreThere)
{
    const Vec2 thirdIcon{65, 223};
    provideIcons(3);
    Side::add(layer, Side::LEFT, 1);
    wait(1.1f);
    tap(thirdIcon);
    EXPECT_TRUE(links.empty());

    layer->removeAllChildren();
    EXPECT_FALSE(Side::isVisible(layer));
    provideIcons(4);
    Side::add(layer, Side::LEFT, 1);
    wait(3.1f);
    tap(thirdIcon);
    Side::setVisible(layer, false);
    tap(thirdIcon);
    EXPECT_THAT(links, ElementsAre(clickAddress(3)));

    Side::setVisible(layer, true);
    tap({65, 680});
    wait(0.3f);
    EXPECT_FALSE(layer->isOnStage());
}

TEST_F(DisplaysTest, TheSidePanelLiesInARowAtTheTopOrTheBottom)
{
    provideIcons(4);
    phone->define(javaClass::device, "isTablet", [] { return true; });
    Side::add(layer, Side::TOP, 1);
    Side::add(layer, Side::BOTTOM, 1);
    wait(1.1f);
    tap({146, 722});
    tap({431, 46});
    EXPECT_THAT(links, ElementsAre(clickAddress(1), clickAddress(4)));
}

TEST_F(DisplaysTest, TheExitDialogStaysOpenForLinksAndClosesOnce)
{
    provide("exit_ads_id", 5);
    showDialog();
    EXPECT_FALSE(Dialog::shouldShowExitAds);
    // The picture and its shadow are drawn from one texture, as is its pressed look.
    const auto pictures = spritesOf("unit_exit_ads_id");
    ASSERT_EQ(pictures.size(), 2u);
    for (const Sprite* picture : pictures)
        EXPECT_EQ(picture->picture().texture, pictures.front()->picture().texture);
    tap({683, 434});
    tap({803, 192});
    EXPECT_THAT(links, ElementsAre(clickAddress(5), clickAddress(5)));

    tap(layer->childNamed("TOLMI_EXIT_ADS")->childNamed("MENU")->childNamed("CLOSE")->position());
    tap({683, 434});
    EXPECT_EQ(links.size(), 2u) << "a dialog that slides away takes no taps";
    wait(0.2f);
    Dialog::hideExitAds(layer);
    EXPECT_TRUE(Dialog::isShowingExitAds());
    wait(1);
    EXPECT_FALSE(Dialog::isShowingExitAds());
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(layer->children().empty());

    showDialog();
    tap({563, 192});
    wait(0.3f);
    EXPECT_FALSE(layer->isOnStage());
}

TEST_F(DisplaysTest, ThePageNeedsThePictureOfThePresentLanguage)
{
    provide("exit_ads_id", 5);
    GlobalVar::language = GlobalVar::English;
    showPage();
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(layer->isOnStage());

    provide("exit_ads_en", 6);
    showPage();
    EXPECT_FALSE(layer->isOnStage());
    EXPECT_FLOAT_EQ(director().runningScene()->children().front()->boundingBox().height, 768);
    tap({683, 55});
    step();
    EXPECT_THAT(links, ElementsAre(clickAddress(6)));
    EXPECT_EQ(closings, 2);
    EXPECT_TRUE(layer->isOnStage());
}

TEST_F(DisplaysTest, ThePageClosesOnceHoweverManyEventsArriveInAFrame)
{
    provide("exit_ads_id", 5);
    showPage();
    director().input().pressKey(Key::Back);
    director().input().pressKey(Key::Back);
    director().input().pressTouch({683, 55});
    director().input().releaseTouch({683, 55});
    step(2);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(layer->isOnStage());
}

} // namespace
} // namespace fair
