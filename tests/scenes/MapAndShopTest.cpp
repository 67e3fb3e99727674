#include "library/Layout.h"
#include "library/Routes.h"
#include "library/TolmiDB.h"
#include "library/TolmiGUI.h"
#include "scenes/common/Attractions.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

// What the Java part calls when a video has ended.
struct JNIEnv_;
class _jclass;
extern "C" void Java_com_tolmiworks_library_AdMobRewardedVideoWrapper_onVideoSuccess(JNIEnv_*, _jclass*);
extern "C" void Java_com_tolmiworks_library_AdMobRewardedVideoWrapper_onVideoCanceled(JNIEnv_*, _jclass*);

namespace fair {
namespace {

class MapAndShop : public support::GameTest {
protected:
    void open(Scene* scene)
    {
        show(scene);
        wait(4);
    }

    static float scroll() { return spritesOf("BGMap1").at(0)->parent()->x(); }

    void swipe(float from, float to, int frames) { drag({from, 580}, {to, 580}, frames); }

    static std::string shownStarTotal()
    {
        for (Node* child : spritesOf("ButtonBintang").at(0)->parent()->children())
            if (const auto* label = dynamic_cast<Label*>(child))
                return label->text();
        return {};
    }
};

TEST_F(MapAndShop, OnlyADecorationInUseChangesTheLookAndBothLooksAreComplete)
{
    for (const auto& [state, plainTrains] : {std::pair{WAHANA_OWNED, 1u}, {WAHANA_IN_USE, 0u}}) {
        for (int index = 0; index < wahana::Count; ++index)
            TolmiDB::setWahanState(index, state);
        open(routes::map());
        EXPECT_EQ(spritesOf("IconKeretaALokomotif").size(), plainTrains);
    }
    for (int frame = 0; frame < 120; ++frame, step())
        ASSERT_EQ(spritesOf("IconPopCornBLampu").size(), 1u);
    EXPECT_THAT(log.missing(), testing::IsEmpty());
}

TEST_F(MapAndShop, AGlidingMapNeverLeavesItsEnds)
{
    open(routes::map());
    swipe(1200, 200, 20);
    swipe(200, 1000, 4);
    swipe(200, 390, 4);
    wait(1);
    EXPECT_LE(scroll(), 0.01f);

    swipe(1200, 200, 4);
    tap(fromRight(970, 384));
    wait(1);
    EXPECT_NEAR(scroll(), -2732, 0.01f);
}

TEST_F(MapAndShop, ATouchThatEndsOnAClosingMapEntersNothing)
{
    const Vec2 cottonCandy = inLayout(798, 120);
    for (const bool closing : {true, false}) {
        open(routes::map());
        const auto before = std::ssize(runtime->screens());
        director().input().pressTouch(cottonCandy);
        step();
        if (closing)
            pressBack();
        director().input().releaseTouch(cottonCandy);
        wait(6);
        const std::vector<std::string> reached(runtime->screens().begin() + before, runtime->screens().end());
        EXPECT_THAT(reached, testing::ElementsAre(closing ? "SceneMenu" : "SceneArumManis1BuatArumManis"));
    }
}

TEST_F(MapAndShop, AnAskingVisitorLeadsToTheAttractionInTheBubble)
{
    open(routes::map());
    tap(fromRight(970, 384));
    // The bubble of a visitor who wishes for cotton candy, once it has grown to its full size.
    const auto cottonCandyBubble = []() -> Node* {
        const auto wishes = spritesOf("IconArumManis");
        return !wishes.empty() && wishes[0]->parent()->scale().x == 0.5f ? wishes[0]->parent() : nullptr;
    };
    // Visitors may stand in front of one another, and a tap greets the first of them in the map's list; one who is
    // waving lets the next tap through. So the tap is made again until the map has brought the cart to the middle.
    const auto cartIsInTheMiddle = [] {
        return std::abs(spritesOf("IconArumAGerobak").at(0)->worldPosition().x - windowCentre().x) <= 20;
    };
    for (int frame = 0, taps = 0; !cartIsInTheMiddle(); ++frame) {
        ASSERT_LT(frame, 200'000);
        if (const Node* bubble = cottonCandyBubble()) {
            ASSERT_LT(++taps, 10);
            tap(bubble->worldPosition() - Vec2{20, 50});
            wait(2.5f);
        } else {
            step();
        }
    }
    wait(5);
    EXPECT_EQ(runtime->screens().back(), "SceneArumManis1BuatArumManis");
}

TEST_F(MapAndShop, ATapEntersTheAttractionThatShowsThereInEitherLook)
{
    // Where a neighbour's picture comes close, a place that shows only this attraction.
    const struct {
        Vec2 place;
        const char* firstScreen;
        bool decoratedOnly = false;
    } seen[] = {
        {{830, 410}, "SceneKomediPutar1_AntreTiket"}, // the carousel's edge, beside the room of its balloon fence
        {{3310, 410}, "SceneKoraKora1_Antremasuk"},   // the pirate ship's feet, either side, above the claw machine
        {{3610, 404}, "SceneKoraKora1_Antremasuk"},
        {{3420, 385}, "SceneClawMachine"},                      // the top of the claw machine
        {{3030, 395}, "SceneLumbaLumba1_AntreTiket"},           // the rim of the dolphins' pool
        {{2975, 350}, "SceneTangkapIkan1_MemancingIkan", true}, // the decorated fishing booth's fish
    };
    for (const int state : {WAHANA_OWNED, WAHANA_IN_USE})
        for (const auto& [place, firstScreen, decoratedOnly] : seen) {
            if (decoratedOnly && state != WAHANA_IN_USE)
                continue;
            for (int index = 0; index < wahana::Count; ++index)
                TolmiDB::setWahanState(index, state);
            open(routes::map());
            Node* map = spritesOf("BGMap1").at(0)->parent();
            map->setX(place.x < 1366 ? 0 : -2732);
            tap(map->toWorld(inLayout(place)));
            wait(4);
            EXPECT_EQ(runtime->screens().back(), firstScreen) << place.x << ", " << place.y << " in state " << state;
        }
}

TEST_F(MapAndShop, EveryBalloonOfEveryFenceFliesWhenTapped)
{
    open(routes::map());
    Node* map = spritesOf("BGMap1").at(0)->parent();
    for (const char* kind : {"BalonMerah", "BalonKuning", "BalonBiru"}) {
        const auto balloons = spritesOf(kind);
        ASSERT_EQ(balloons.size(), 4u);
        for (Sprite* balloon : balloons) {
            // Each in the middle of the screen, clear of the buttons.
            map->setX(std::clamp(map->x() + windowCentre().x - balloon->worldPosition().x, -2732.f, 0.f));
            const float before = balloon->worldPosition().y;
            tap(balloon->worldPosition());
            wait(2);
            EXPECT_GT(balloon->worldPosition().y, before + 100)
                << kind << " of the fence at " << balloon->parent()->x();
        }
        // All are back where they were.
        wait(9);
    }
}

TEST_F(MapAndShop, TheShopRefusesAPriceAboveTheTotalAndAcceptsAnEqualOne)
{
    const Vec2 pirateShip = inLayout(853, 36);
    TolmiDB::incrementUserXP(24);
    open(routes::starShop());
    tap(pirateShip);
    wait(1);
    EXPECT_EQ(TolmiGUI::STATE_DIALOG, TolmiGUI::DIALOG_DAPATKAN_BINTANG);
    EXPECT_EQ(TolmiDB::getUserXP(), 24);
    EXPECT_EQ(TolmiDB::getWahanaState(wahana::PirateShip), WAHANA_FOR_SALE);
    pressBack();
    wait(0.5f);

    TolmiDB::incrementUserXP(1);
    tap(pirateShip);
    tap(pirateShip);
    EXPECT_EQ(shownStarTotal(), "0");

    // The game ends while the star is still flying.
    launch();
    EXPECT_EQ(TolmiDB::getUserXP(), 0);
    EXPECT_EQ(TolmiDB::getWahanaState(wahana::PirateShip), WAHANA_IN_USE);
}

TEST_F(MapAndShop, AWatchedVideoReachesTheShopsCounterAndLeavesAnOpenDialogWorking)
{
    open(routes::starShop());
    tap(fromRight(974, 595));
    wait(1);
    Java_com_tolmiworks_library_AdMobRewardedVideoWrapper_onVideoSuccess(nullptr, nullptr);
    wait(1);
    EXPECT_EQ(shownStarTotal(), "1");
    EXPECT_EQ(TolmiGUI::STATE_DIALOG, TolmiGUI::DIALOG_DAPATKAN_BINTANG);
    pressBack();
    wait(0.5f);
    EXPECT_THAT(spritesOf("ButtonClose"), testing::IsEmpty());

    Java_com_tolmiworks_library_AdMobRewardedVideoWrapper_onVideoCanceled(nullptr, nullptr);
    wait(1);
    EXPECT_EQ(TolmiGUI::STATE_DIALOG, TolmiGUI::DIALOG_VIDEO_GAGAL);
    pressBack();
    wait(0.5f);
    pressBack();
    wait(4);
    EXPECT_EQ(runtime->screens().back(), "SceneMap");
}

} // namespace
} // namespace fair
