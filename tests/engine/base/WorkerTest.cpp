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
            [&](int square) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                results.push_back(square);
            });
    ASSERT_TRUE(stepUntil([&] { return results.size() == 5; }));
    EXPECT_EQ(results, (std::vector{0, 1, 4, 9, 16}));
    EXPECT_TRUE(awayFromMain);
}

TEST_F(WorkerTest, AGoneOwnerGetsNoResultAndAFailingJobLeavesTheOthersRunning)
{
    Worker worker("test");
    auto gone = std::make_shared<int>();
    const auto kept = std::make_shared<int>();
    std::atomic<int> ran = 0;
    bool goneAnswered = false;
    std::string keptAnswer;
    runThen<int>(
        worker, gone, [&] { return ++ran; }, [&](int) { goneAnswered = true; });
    worker.post([] { throw std::runtime_error("a broken picture"); });
    runThen<std::string>(
        worker, kept, [&] { return std::to_string(++ran); }, [&](std::string answer) { keptAnswer = answer; });
    gone.reset();
    ASSERT_TRUE(stepUntil([&] { return !keptAnswer.empty(); }));
    EXPECT_EQ(keptAnswer, "2");
    EXPECT_FALSE(goneAnswered);
}

TEST(WorkerStop, DestroyingTheWorkerDropsWhatHasNotStartedAndWaitsForWhatRuns)
{
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    std::atomic<int> finished = 0;
    std::thread releaser;
    {
        Worker worker("test");
        worker.post([&] {
            started = true;
            while (!release)
                std::this_thread::yield();
            ++finished;
        });
        for (int i = 0; i < 3; ++i)
            worker.post([&] { finished += 10; });
        while (!started)
            std::this_thread::yield();
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release = true;
        });
    }
    releaser.join();
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace engine
