#include "engine/base/Worker.h"
#include "tests/engine/StageTest.h"
#include "tests/loopback/LoopbackServer.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

using WorkerTest = StageTest;

TEST_F(WorkerTest, JobsRunInOrderAwayFromTheMainThreadAndTheirResultsComeBackToIt)
{
    Worker worker("test");
    const auto owner = std::make_shared<int>();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> results;
    bool awayFromMain = true;
    for (int i = 0; i < 5; ++i)
        runThen<int>(
            worker, owner,
            [&, i] {
                awayFromMain = awayFromMain && std::this_thread::get_id() != main;
                return i * i;
            },
            [&](std::optional<int> square) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                results.push_back(square.value_or(-1));
            });
    ASSERT_TRUE(stepUntil([&] { return results.size() == 5; }));
    EXPECT_EQ(results, (std::vector{0, 1, 4, 9, 16}));
    EXPECT_TRUE(awayFromMain);
}

TEST_F(WorkerTest, AGoneOwnerGetsNoResultAndAJobThatThrowsGivesItsOwnerAFailure)
{
    Worker worker("test");
    auto gone = std::make_shared<int>();
    const auto kept = std::make_shared<int>();
    std::atomic<int> ran = 0;
    bool goneAnswered = false;
    std::vector<std::string> answers;
    const auto answer = [&](std::optional<std::string> result) { answers.push_back(result.value_or("failed")); };
    runThen<int>(
        worker, gone, [&] { return ++ran; }, [&](std::optional<int>) { goneAnswered = true; });
    worker.post([] { throw std::runtime_error("a broken picture"); });
    runThen<std::string>(
        worker, kept, [&]() -> std::string { throw std::bad_alloc(); }, answer);
    runThen<std::string>(
        worker, kept, [&]() -> std::string { throw 42; }, answer);
    runThen<std::string>(
        worker, kept, [&] { return std::to_string(++ran); }, answer);
    gone.reset();
    ASSERT_TRUE(stepUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "failed", "2"}));
    EXPECT_FALSE(goneAnswered);
}

/// A job that runs until it is let go, and says whether it saw that it had been abandoned.
struct HeldJob {
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    std::atomic<bool> sawAbandoned = false;
    std::atomic<bool> finished = false;

    std::function<void()> job()
    {
        return [this] {
            started = true;
            while (!release && !jobAbandoned())
                std::this_thread::yield();
            sawAbandoned = jobAbandoned();
            while (!release)
                std::this_thread::yield();
            finished = true;
        };
    }
    void waitUntilStarted() const
    {
        while (!started)
            std::this_thread::yield();
    }
    void waitUntilFinished() const
    {
        while (!finished)
            std::this_thread::yield();
    }
};

TEST(WorkerStop, DestroyingOrAbandoningDropsWhatWaitsAndNeverWaitsForWhatRuns)
{
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "abandoned");
        const auto held = std::make_shared<HeldJob>();
        std::atomic<int> dropped = 0;
        std::atomic<bool> laterRan = false;
        {
            Worker worker("test");
            worker.post(held->job());
            for (int i = 0; i < 3; ++i)
                worker.post([&] { ++dropped; });
            held->waitUntilStarted();
            if (!destroy) {
                worker.abandon();
                // What comes after runs at once, beside the abandoned job.
                std::atomic<bool> abandonedHere = true;
                worker.post([&] {
                    abandonedHere = jobAbandoned();
                    laterRan = true;
                });
                while (!laterRan)
                    std::this_thread::yield();
                EXPECT_FALSE(abandonedHere);
            }
        }
        EXPECT_FALSE(held->finished);
        EXPECT_FALSE(jobAbandoned());
        held->release = true;
        held->waitUntilFinished();
        EXPECT_TRUE(held->sawAbandoned);
        EXPECT_EQ(dropped, 0);
        EXPECT_EQ(laterRan, !destroy);
    }
}

TEST(WorkerStop, StoppingWaitsForTheRunningJobAfterTellingItSo)
{
    Worker worker("test");
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
    worker.post([&] {
        started = true;
        while (!jobAbandoned())
            std::this_thread::yield();
        finished = true;
    });
    while (!started)
        std::this_thread::yield();
    worker.stopAndWait();
    EXPECT_TRUE(finished);

    std::atomic<bool> laterRan = false;
    worker.post([&] { laterRan = !jobAbandoned(); });
    while (!laterRan)
        std::this_thread::yield();
}

} // namespace
} // namespace engine
