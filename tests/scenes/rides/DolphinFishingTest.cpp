/*
 * Casts the line in the dolphin fishing scene and checks that it returns, and what the scene
 * passes on through the global list of fish. Every test starts with two fish in that list.
 */
#include "library/CustomVar.h"
#include "library/Layout.h"
#include "scenes/rides/SceneLumbaLumba4_MancingIkan.h"
#include "tests/support/GameTest.h"

namespace fair {
namespace {

class DolphinFishingTest : public support::GameTest {
protected:
    // The lists are globals, so they are set before the scene is made and do not depend on an
    // earlier test.
    void SetUp() override
    {
        GameTest::SetUp();
        CustomVar::ANTRIAN_PELANGGAN.clear();
        CustomVar::listIkan = {"Ikan2", "Ikan4"};
        show(SceneLumbaLumba4_MancingIkan::scene());
        wait(1);
    }

    static int count(const std::function<bool(Node&)>& matches)
    {
        int found = 0;
        director().runningScene()->forEachInTree([&](Node& node) { found += matches(node); });
        return found;
    }

    static int busyLines()
    {
        // A line that is out is told from the resting ones by its tag alone.
        return count([](Node& node) {
            return dynamic_cast<DrawNode*>(&node) && node.tag() != SceneLumbaLumba4_MancingIkan::SENAR_IDLE;
        });
    }
};

TEST_F(DolphinFishingTest, EveryCastComesBack)
{
    // At the sky, level with a tip, on a tip, plumb below it, and into the far corners.
    for (const Vec2 aim : {Vec2{300, 760}, {1360, 700}, {0, 457}, inLayout(329, 458), inLayout(539, 400), {1365, 0}}) {
        tap(aim);
        // The tap has already taken two steps, so the line is out by now.
        EXPECT_EQ(busyLines(), 1);
        wait(3.5f);
        EXPECT_EQ(busyLines(), 0) << aim.x << ", " << aim.y;
    }
}

TEST_F(DolphinFishingTest, AShowAfterNoCatchHasOneFish)
{
    tap({700, 700});
    wait(64);
    ASSERT_EQ(CustomVar::listIkan.size(), 1u);
    EXPECT_EQ(count([](Node& node) {
                  const auto* sprite = dynamic_cast<Sprite*>(&node);
                  return sprite && sprite->pictureName().starts_with("SceneLumbaLumba5_Atraksi/Ikan");
              }),
              1);
}

TEST_F(DolphinFishingTest, LeavingInTheLastMomentHandsNothingOver)
{
    tap({700, 700});
    // The test above finds the catch handed over within 64 seconds. Leaving at 60 and waiting 5
    // more passes that moment.
    wait(60);
    pressBack();
    wait(5);
    EXPECT_EQ(CustomVar::listIkan, (std::vector<std::string>{"Ikan2", "Ikan4"}));
}

} // namespace
} // namespace fair
