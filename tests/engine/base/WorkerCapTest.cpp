/*
 * Keeps jobs running on purpose, abandons the worker behind them and watches where its later jobs
 * run. The cap counts the threads that abandoned jobs still occupy. Up to its limit the worker
 * gets a fresh thread after being abandoned; beyond it, new jobs wait until one of those threads
 * is free. The flags that hold the jobs are released only once the waiting has been set up.
 */
#include "engine/base/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

/// Spins, within a bound, until `done`; false when the bound passed first.
template <class Condition>
bool within(std::chrono::milliseconds bound, Condition done)
{
    // The condition is tried before the clock, so one that already holds succeeds whatever the
    // bound.
    for (const auto end = std::chrono::steady_clock::now() + bound; !done();)
        if (std::chrono::steady_clock::now() > end)
            return false;
        else
            std::this_thread::sleep_for(1ms);
    return true;
}

TEST(WorkerCap, PastItsLeftOverThreadsAnAbandonedWorkersJobsWaitForOneOfThemAndRunOnIt)
{
    const auto cap = std::make_shared<Worker::ThreadCap>(1);
    Worker worker("capped", cap);
    std::atomic<int> held = 0;
    std::atomic<bool> release = false;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    const auto holdUntilReleased = [&] {
        {
            // The two held jobs run at the same time on different threads, so the set needs a
            // lock.
            const std::scoped_lock lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        ++held;
        while (!release)
            std::this_thread::sleep_for(1ms);
    };
    // Two readings abandoned in turn, each still running: the second is one more than the cap leaves over.
    for (int i = 0; i < 2; ++i) {
        worker.post(holdUntilReleased);
        // The job must be running before the worker is abandoned: one that still waited would be
        // dropped and would leave no thread over.
        ASSERT_TRUE(within(5000ms, [&] { return held == i + 1; }));
        worker.abandon();
    }
    // With a cap of 1, the first abandoned thread still allowed a new one, on which the second job
    // ran. Two are now over the cap.
    EXPECT_EQ(cap->leftOver(), 2);
    std::atomic<bool> ran = false;
    worker.post([&] {
        const std::scoped_lock lock(mutex);
        // Records not merely that the job ran, but that it ran on one of the two held threads.
        ran = threads.contains(std::this_thread::get_id());
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran) << "no third thread is started";
    release = true;
    EXPECT_TRUE(within(5000ms, [&] { return ran.load(); })) << "a left-over thread takes the job on";
    // Once their jobs are done, the threads no longer count as left over.
    EXPECT_TRUE(within(5000ms, [&] { return cap->leftOver() == 0; }));
}

TEST(WorkerCap, AWaitingLineThatIsAbandonedInTurnIsSkipped)
{
    // With a cap of 0, a single abandoned job is enough to make later ones wait.
    const auto cap = std::make_shared<Worker::ThreadCap>(0);
    Worker worker("capped", cap);
    std::atomic<bool> release = false;
    std::atomic<bool> started = false;
    worker.post([&] {
        started = true;
        while (!release)
            std::this_thread::sleep_for(1ms);
    });
    ASSERT_TRUE(within(5000ms, [&] { return started.load(); }));
    worker.abandon();
    std::atomic<bool> skipped = true;
    worker.post([&] { skipped = false; });
    // Drops the job that has been waiting for the held thread; the one posted next belongs to a
    // new line.
    worker.abandon();
    std::atomic<bool> ran = false;
    worker.post([&] { ran = true; });
    release = true;
    EXPECT_TRUE(within(5000ms, [&] { return ran.load(); }));
    // Looked at after the later job has run, by when the earlier one would have had its turn.
    EXPECT_TRUE(skipped);
}

} // namespace
} // namespace engine
