/*
 * Enters the haunted house once for each state that an earlier visit can leave behind, and checks
 * that back is ignored during the opening and leads out afterwards.
 */
#include "library/CustomVar.h"
#include "library/TolmiRes.h"
#include "scenes/hauntedhouse/SceneRumahHantu3_DidalamRumahHantu.h"
#include "tests/support/GameTest.h"

namespace fair {
namespace {

using HauntedHouse = support::GameTest;

TEST_F(HauntedHouse, AVisitStartsCleanWhateverTheLastOneLeft)
{
    for (const int left : {CustomVar::CHALLENGE_LEFT, CustomVar::CHALLENGE_WON, CustomVar::CHALLENGE_RUNNING}) {
        SCOPED_TRACE(left);
        // The state is static and survives the scene, so a visit must reset it itself.
        CustomVar::CHALLENGE_STATE = left;
        show(SceneRumahHantu3_DidalamRumahHantu::scene());
        const Scene* run = director().runningScene();
        wait(1);
        pressBack();
        wait(2);
        ASSERT_EQ(director().runningScene(), run) << "the opening must stay frozen";

        pressBack();
        wait(2);
        EXPECT_NE(director().runningScene(), run) << "back must lead to the map";
        // Leaving must also drop the preloaded skeleton.
        EXPECT_EQ(TolmiRes::getPreloadedSkeletonDataByName("Mumi"), nullptr);
    }
}

} // namespace
} // namespace fair
