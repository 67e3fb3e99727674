/*
 * Checks three promotion displays, the side panel, the exit dialog and the full page, from the
 * outside: by taps, drawn boxes and the links that get opened. A test first provides pictures,
 * then shows a display and lets game time pass, and only then taps or measures. The fixture's
 * helpers cover the first steps, and the dialog and the page both report to one closings counter.
 * Tap points are fixed stage coordinates with y growing upwards, so a change of layout in a
 * display means changing them here.
 */
#include "library/GlobalVar.h"
#include "library/ads/TolmiCrossAdsDialog.h"
#include "library/ads/TolmiCrossAdsInterstitial.h"
#include "library/ads/TolmiCrossAdsSide.h"
#include "tests/library/ads/PromotionTest.h"

#include <algorithm>

namespace fair {
namespace {

using testing::ElementsAre;
using Dialog = TolmiCrossAdsDialog;
using Page = TolmiCrossAdsInterstitial;
using Side = TolmiCrossAdsSide;

class DisplaysTest : public PromotionTest {
protected:
    // The id equals the icon's number, so clickAddress(3) in a test stands for a tap on the third
    // icon.
    void provideIcons(int count)
    {
        for (int i = 1; i <= count; ++i)
            provide(format("icon_ads%d", i), i, {100, 100});
    }

    void showDialog()
    {
        Dialog::showExitAdsWithLocalCallback(
            layer, "PanelDialog.png", "ButtonClose.png", [this](Node*) { ++closings; }, 99);
        // Callers tap or measure as soon as this returns, so the time for the dialog to appear is
        // spent here.
        wait(0.6f);
    }

    void showPage()
    {
        Page::showInterstitial([this](Node*) { ++closings; });
        wait(0.3f);
    }

    /// Of the first shown sprite of that picture.
    static Rect boxOf(std::string_view picture)
    {
        // Without a matching sprite the result is an empty box at zero, so a missing picture shows
        // up as a failed comparison and not as a crash.
        const auto sprites = spritesOf(picture);
        return sprites.empty() ? Rect{} : sprites.front()->worldBox();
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

    // The second half needs a layer without the panel of three icons. Since provide appends to the
    // list, units one to three are pushed a second time below.
    layer->removeAllChildren();
    EXPECT_FALSE(Side::isVisible(layer));
    provideIcons(4);
    Side::add(layer, Side::LEFT, 1);
    wait(3.1f);
    tap(thirdIcon);
    // The same point is tapped with three icons, with four, and with the panel hidden. Only the
    // middle tap may leave a link, hence the single expected entry.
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
    // Set before the panels are added, so that they are built with the tablet's answer in place.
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
    // This point opened a link a moment ago. The count must stay at two while the dialog is
    // leaving.
    tap({683, 434});
    EXPECT_EQ(links.size(), 2u) << "a dialog that slides away takes no taps";
    wait(0.2f);
    // A second request to hide, made while the first is still running, must neither cut the
    // closing short nor call the callback again.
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

// Touching edges count as enclosed, and there is no tolerance for rounding.
bool encloses(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
}

TEST_F(DisplaysTest, TheExitDialogFitsAnyPictureInThePanelsWindowAndMovesNothingElse)
{
    struct Placed {
        Vec2 close;
        Vec2 exit;
        Vec2 install;
    };
    // Looks the nodes up afresh at each call, because every round of the loop shows a new dialog.
    const auto placed = [&] {
        Node* menu = layer->childNamed("TOLMI_EXIT_ADS")->childNamed("MENU");
        return Placed{menu->childNamed("CLOSE")->worldBox().centre(), boxOf("ID_ButtonExit").centre(),
                      boxOf("ID_ButtonInstall").centre()};
    };
    // Filled in the first round, then the reference for the later ones.
    std::optional<Placed> asWithTheSample;
    // As the menu lays it out.
    Dialog::setExitAdsImageScale(0.9f);
    Dialog::setExitAdsImageOffset({0, -20});
    Dialog::setExitAdsCloseBtnOffset({-40, -44});
    // The sample's picture first, then pictures too large for the panel, too wide and too tall.
    for (const Size pixels : {Size(640, 360), Size(2560, 1600), Size(2560, 400), Size(300, 1600)}) {
        SCOPED_TRACE(testing::PrintToString(std::pair(pixels.width, pixels.height)));
        // All rounds use the same unit and therefore the same file, so the earlier round's
        // promotions are ended before the next picture is provided.
        TolmiCrossAds::end();
        provide("exit_ads_id", 5, pixels);
        showDialog();

        // The paper inside the panel's frame: 816 x 544 of its 934 x 664, 62 above its lower edge.
        const Rect panel = boxOf("PanelDialog");
        // Scaled by the panel's drawn size, so it holds at any scale. In the panel's own units it
        // spans 59 to 875 across and 62 to 606 upwards.
        const Rect window{panel.x + panel.width * 59 / 934, panel.y + panel.height * 62 / 664, panel.width * 816 / 934,
                          panel.height * 544 / 664};
        const float buttonsTop = std::max(boxOf("ID_ButtonExit").top(), boxOf("ID_ButtonInstall").top());
        const auto pictures = spritesOf("unit_exit_ads_id");
        ASSERT_EQ(pictures.size(), 2u);
        for (const Sprite* picture : pictures) {
            const Rect box = picture->worldBox();
            EXPECT_TRUE(encloses(window, box)) << box.x << " " << box.y << " " << box.width << " " << box.height;
            EXPECT_GT(box.y, buttonsTop);
        }
        if (!asWithTheSample) {
            asWithTheSample = placed();
            EXPECT_FLOAT_EQ(pictures.front()->parent()->scale().x, 0.9f);
        } else {
            EXPECT_EQ(placed().close, asWithTheSample->close);
            EXPECT_EQ(placed().exit, asWithTheSample->exit);
            EXPECT_EQ(placed().install, asWithTheSample->install);
            // The picture itself, inside its shadow.
            const Rect box = std::ranges::min(pictures, {}, [](const Sprite* sprite) {
                                 // Of the two sprites the narrower one is taken as the picture.
                                 return sprite->worldBox().width;
                             })->worldBox();
            // Dividing the two proportions makes the tolerance relative: for 2560 x 400 the
            // proportion is 6.4, and about 6.34 to 6.46 passes.
            EXPECT_NEAR(box.width / box.height / (pixels.width / pixels.height), 1, 0.01f) << "drawn in proportion";
        }
        Dialog::hideExitAds(layer);
        wait(0.5f);
    }
}

TEST_F(DisplaysTest, AnIconLiesInsideItsSlot)
{
    // As large as an icon may come: taller than a tablet's strip along the top, and than its share of the column.
    for (int i = 1; i <= 4; ++i)
        provide(format("icon_ads%d", i), i, {130, 147});
    phone->define(javaClass::device, "isTablet", [] { return true; });
    // The top strip has to be added first, since it is found below as the layer's first child.
    Side::add(layer, Side::TOP, 1);
    Side::add(layer, Side::LEFT, 1);
    wait(1.1f);
    const Rect strip = layer->children().front()->children().front()->worldBox();
    std::vector<Rect> column;
    for (const Sprite* picture : spritesOf("unit_icon_ads")) {
        const Rect box = picture->worldBox();
        // Both panels draw the same pictures, so position tells them apart. An icon reaching more
        // than 1 above the strip's lower edge counts as the strip's, the rest as the column's.
        if (box.top() > strip.y + 1) {
            EXPECT_GE(box.y, strip.y - 0.01f) << "below the strip";
            EXPECT_LE(box.top(), strip.top() + 0.01f) << "above the strip";
        } else {
            EXPECT_LE(box.width, 130.01f) << "wider than the strip";
            column.push_back(box);
        }
    }
    // With an empty column the loop below would check nothing and still pass.
    ASSERT_EQ(column.size(), 4u);
    // Highest icon first, so each one's lower edge is compared with the top of the next.
    std::ranges::sort(column, std::greater{}, &Rect::y);
    for (std::size_t i = 1; i < column.size(); ++i)
        EXPECT_GE(column[i - 1].y, column[i].top() - 0.01f) << "on the icon above";
}

TEST_F(DisplaysTest, ThePageNeedsThePictureOfThePresentLanguage)
{
    provide("exit_ads_id", 5);
    GlobalVar::language = GlobalVar::English;
    showPage();
    // With no picture for this language the callback still runs, and the game's layer stays on
    // stage.
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(layer->isOnStage());

    provide("exit_ads_en", 6);
    showPage();
    EXPECT_FALSE(layer->isOnStage());
    EXPECT_FLOAT_EQ(director().runningScene()->children().front()->boundingBox().height, 768);
    tap({683, 55});
    step();
    EXPECT_THAT(links, ElementsAre(clickAddress(6)));
    // One closing from the call that had nothing to show, one from this page.
    EXPECT_EQ(closings, 2);
    EXPECT_TRUE(layer->isOnStage());
}

TEST_F(DisplaysTest, ThePageClosesOnceHoweverManyEventsArriveInAFrame)
{
    provide("exit_ads_id", 5);
    showPage();
    // No frame is stepped between these events, so they are all waiting when the page next runs.
    // The touch is at the point that opens the link in the test above, but here Back comes first
    // and no link may open.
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
