/*
 * Checks that a stoppable thread's sleep runs its full period while the owner lives, and is cut
 * short when the owner is destroyed.
 */
#include "engine/base/StoppableThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(StoppableThread, SleepsLastTheirPeriodUntilTheOwnerGoes)
{
    std::atomic<int> fullSleeps = 0;
    std::atomic<bool> wokenByTheStop = false;
    auto thread = std::make_unique<StoppableThread>([&](const StopFlag& stop) {
        // sleepFor gives false after a full period and true when a stop has ended it.
        while (fullSleeps < 3 && !stop.sleepFor(1ms))
            ++fullSleeps;
        wokenByTheStop = stop.sleepFor(30s) && stop.requested();
    });
    // Bounded, so that a thread that never gets on fails the test instead of hanging it.
    for (const auto until = Clock::now() + 10s; fullSleeps < 3 && Clock::now() < until;)
        std::this_thread::yield();
    ASSERT_EQ(fullSleeps, 3);

    const auto asked = Clock::now();
    thread.reset();
    // Well under the 30 seconds of the sleep, so it cannot simply have run out.
    EXPECT_LT(Clock::now() - asked, 10s);
    EXPECT_TRUE(wokenByTheStop);
}

} // namespace
} // namespace engine
