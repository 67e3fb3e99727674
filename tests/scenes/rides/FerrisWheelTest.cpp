/*
 * Shows the ferris wheel with music switched on and then off, setting the switch before the scene
 * starts, and expects the background music to follow.
 */
#include "library/TolmiAudio.h"
#include "scenes/rides/SceneBianglala4_PutarBianglala.h"
#include "tests/support/GameTest.h"

namespace fair {
namespace {

using FerrisWheelTest = support::GameTest;

TEST_F(FerrisWheelTest, TheRideHonoursTheMusicSwitch)
{
    for (const bool on : {true, false}) {
        TolmiAudio::setMusicEnabled(on);
        show(SceneBianglala4_PutarBianglala::scene());
        EXPECT_EQ(TolmiAudio::isBackgroundMusicPlaying(), on);
    }
}

} // namespace
} // namespace fair
