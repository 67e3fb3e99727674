/*
 * Plays the barbecue, the popcorn machine and the ticket booth by touch and game time, and judges
 * them by the sprites in sight and the screens visited. Each test runs its steps twice with one
 * thing changed: the size of the order, the order of the ingredients, or the first exit chosen.
 * The waits between touches let the animations end, so a shorter one can make the next touch miss.
 */
#include "library/Layout.h"
#include "library/Routes.h"
#include "library/TolmiGUI.h"
#include "scenes/common/Attractions.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

namespace fair {
namespace {

/// What the tour meets only by chance.
class Stalls : public support::GameTest {
protected:
    // Looks the sprite up at each call, so a tool that has moved is found where it is now. With no
    // such sprite shown, at() throws and the test fails.
    static Vec2 middleOf(std::string_view picture) { return spritesOf(picture).at(0)->worldBox().centre(); }

    /// Opens the barbecue again and again until its first customer orders that many skewers.
    void awaitOrderOf(std::size_t count)
    {
        // The order is only known once the customer is there, so each try shows a new stall and
        // counts the wanted skewers. There is no limit to the tries.
        do {
            show(routes::attraction(wahana::Barbecue));
            wait(5.6f);
        } while (spritesOf("BBQSateMatang").size() != count);
    }

    /// Takes the tool and rubs it down each skewer in turn.
    void coat(std::string_view tool, std::span<const Vec2> skewers)
    {
        for (const Vec2 skewer : skewers) {
            director().input().pressTouch(middleOf(tool));
            // The heights run 100, 98 and so on to 16, which makes 43 moves down the skewer. The
            // step before each move lets the game see the previous position first.
            for (int height = 100; height > 15; height -= 2) {
                step();
                director().input().moveTouch(skewer + Vec2{8, height});
            }
            director().input().releaseTouch(skewer);
            wait(2);
        }
    }
};

TEST_F(Stalls, TheBarbecueServesItsSmallestAndItsLargestOrder)
{
    const Vec2 grill[] = {inLayout(392, 84), inLayout(472, 84), inLayout(552, 84), inLayout(630, 84)};
    // Offsets from the middle of the plate, in the order in which the skewers join it.
    const std::vector<float> placesOnPlate[] = {{0}, {-25, 25, -10, 10}};
    for (const std::vector<float>& expected : placesOnPlate) {
        const auto skewers = std::span(grill).first(expected.size());
        awaitOrderOf(skewers.size());
        for (const Vec2 place : grill)
            drag(inLayout(135, 130), place);
        wait(1);
        coat("KuasMentega", skewers);
        coat("SaosBBQ.png", skewers);
        wait(4);

        const Node* plate = spritesOf("PiringSaji").at(0);
        // Drags from all four places even for an order of one, so the comparison below also shows
        // that the plate takes no more than was ordered.
        for (const Vec2 place : grill)
            drag(place, plate->position());
        wait(0.5f);
        std::vector<float> places;
        for (const Node* skewer : plate->children())
            places.push_back(skewer->x() - plate->width() / 2);
        EXPECT_EQ(places, expected);

        drag(plate->position(), {windowCentre().x - 80, 312});
        wait(4);
        EXPECT_GE(spritesOf("UangK").size(), 3u) << "the customer pays";
    }
}

TEST_F(Stalls, ThePopcornMachineTakesCornAndOilInEitherOrderAndNeedsBoth)
{
    for (const auto& ingredients :
         {std::array{"SendokJagungBelakang", "BotolMinyak"}, std::array{"BotolMinyak", "SendokJagungBelakang"}}) {
        show(routes::attraction(wahana::Popcorn));
        wait(2.5f);
        tap(middleOf("MesinPintu"));
        wait(1.2f);
        for (const char* ingredient : ingredients) {
            tap(middleOf("MesinButtonOff"));
            wait(0.2f);
            // The machine is switched on before each ingredient goes in: first with nothing
            // inside, then with one of the two.
            EXPECT_THAT(spritesOf("PartikelPopCorn"), testing::IsEmpty()) << "without " << ingredient;
            drag(middleOf(ingredient), middleOf("MesinPanciBelakang"));
            wait(4);
        }
        tap(middleOf("MesinButtonOff"));
        wait(10);
        EXPECT_EQ(runtime->screens().back(), "ScenePopCorn2_Kedai") << ingredients[0] << " first";
    }
}

TEST_F(Stalls, TheTicketBoothLeavesByTheFirstExitThatIsChosen)
{
    for (const bool skipFirst : {false, true}) {
        show(routes::ticketBooth());
        wait(2);
        // With false the back key comes first and the later skip must change nothing; with true
        // the skip comes first and the later back key must change nothing.
        if (!skipFirst)
            pressBack();
        tap(middleOf("ButtonSkip"));
        pressBack();
        wait(1.5f);
        EXPECT_EQ(runtime->screens().back(), skipFirst ? "SceneMap" : "SceneMenu");
        EXPECT_FALSE(TolmiGUI::NEED_TRANSITION) << "the menu has used it, or it was never set";
    }
}

} // namespace
} // namespace fair
