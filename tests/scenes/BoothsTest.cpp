/*
 * Plays two attractions by touch and checks what awkward timing leaves behind. The fishing test
 * lands a fish as the time runs out and then waits for the map and the stars; the ring test taps
 * without pause while the game is getting ready. Both depend on fixed waits, so a change to an
 * animation's length can shift what they hit.
 */
#include "library/Layout.h"
#include "library/Routes.h"
#include "library/TolmiDB.h"
#include "scenes/common/Attractions.h"
#include "tests/support/GameTest.h"

namespace fair {
namespace {

/// The fishing booth, paid for and with the rod ready to be taken.
class FishingBooth : public support::GameTest {
protected:
    void SetUp() override
    {
        launch();
        show(routes::attraction(wahana::Fishing));
        wait(6);
        for (const Sprite* coin : spritesOf("Koin1")) {
            drag(coin->position(), inLayout(233, 400));
            wait(1);
        }
        wait(5.5f);
        rod = spritesOf("Pancing.png").at(0);
    }

    /// Takes the rod, and holds the hook over the middle hole for a whole round of its fish's mouth.
    void hookTheMiddleFish()
    {
        // The touch carries the rod, but it is the hook that must be over the hole. If the rod is
        // 40 to the right of the hook, the touch goes 40 to the right of the hole.
        const Vec2 hookToRod = rod->position() - spritesOf("PancingKail").at(0)->position();
        director().input().pressTouch(rod->position());
        step();
        director().input().moveTouch(inLayout(513, 344) + hookToRod);
        wait(6);
    }

    Sprite* rod = nullptr;
};

TEST_F(FishingBooth, EndsForGoodWithItsStarsWhenTheTimeRunsOutDuringALanding)
{
    const int starsBefore = TolmiDB::getUserXP();
    hookTheMiddleFish();
    const Vec2 basket = inLayout(930, 120);
    director().input().moveTouch(basket);
    wait(113.4f);
    director().input().releaseTouch(basket);
    wait(1.5f);
    // Guards the timing: without a fish in the middle of its landing, the checks below would prove
    // nothing.
    ASSERT_EQ(spritesOf("IkanTangkapan").size(), 1u) << "the fish was let go of in time";

    const Vec2 place = rod->position();
    drag(place, windowCentre());
    EXPECT_EQ(rod->position(), place) << "the rod's return must not start the game again";

    wait(20);
    EXPECT_EQ(runtime->screens().back(), "SceneMap");
    // Compared with the count from before, so stars stored earlier do not matter.
    EXPECT_EQ(TolmiDB::getUserXP(), starsBefore + 2);
}

using RingToss = support::GameTest;

TEST_F(RingToss, ImpatientTapsLeaveNoRingBelowTheScreen)
{
    show(routes::attraction(wahana::RingToss));
    wait(9);
    const auto coins = spritesOf("Koin1");
    for (const Sprite* coin : coins) {
        drag(coin->position(), inLayout(811, 430));
        wait(1);
    }
    for (int i = 0; i < 400; ++i)
        tap(inLayout(512, 2));
    wait(1);

    ASSERT_EQ(spritesOf("Pointer").size(), 1u) << "the throwing has begun";
    const auto rings = spritesOf("/Gelang");
    ASSERT_EQ(rings.size(), coins.size()) << "a ring for each coin, and none of them thrown";
    // Passes from 81 to 103.
    for (const Sprite* ring : rings)
        EXPECT_NEAR(ring->y(), 92, 11);
}

} // namespace
} // namespace fair
