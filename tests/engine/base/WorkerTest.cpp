/*
 * Checks how a worker runs jobs and hands back their results, and what becomes of a running job
 * when the worker goes. runThen queues a job and brings its result to the main thread during a
 * director step, so those tests step the stage until the answers are in. The stop tests need no
 * stage. Their jobs may outlive the worker and even the test's scope, so the flags they touch are
 * held by shared pointers.
 */
#include "engine/base/Worker.h"
#include "tests/engine/StageTest.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/Patience.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

using WorkerTest = StageTest;

TEST_F(WorkerTest, JobsRunInOrderAwayFromTheMainThreadAndTheirResultsComeBackToIt)
{
    Worker worker("test");
    // Only its lifetime matters: a result is delivered as long as the owner exists.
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
                // A failed job would show up as -1, which is no square.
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
    // Posted without anyone to answer to. The exception must stay inside the worker, or the jobs
    // behind it would never run.
    worker.post([] { throw std::runtime_error("a broken picture"); });
    runThen<std::string>(
        worker, kept, [&]() -> std::string { throw std::bad_alloc(); }, answer);
    // Throws something that is not a std::exception, which must become a failure just the same.
    runThen<std::string>(
        worker, kept, [&]() -> std::string { throw 42; }, answer);
    runThen<std::string>(
        worker, kept, [&] { return std::to_string(++ran); }, answer);
    // Results arrive only while the director steps, so none can have been delivered yet, even if
    // the job has already run.
    gone.reset();
    ASSERT_TRUE(stepUntil([&] { return answers.size() == 3; }));
    // The last answer is "2" because the job of the gone owner still ran and counted 1; only its
    // result was dropped.
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "failed", "2"}));
    EXPECT_FALSE(goneAnswered);
}

/// A job that runs until it is let go, or only until it sees that it has been abandoned, and says whether it saw that.
/// It gives up by itself once the patience has passed, so that a worker that waits for it fails the test rather than
/// holding it.
struct HeldJob : std::enable_shared_from_this<HeldJob> {
    explicit HeldJob(bool endsWhenAbandoned = false) : endsWhenAbandoned(endsWhenAbandoned) {}

    const bool endsWhenAbandoned;
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    std::atomic<bool> sawAbandoned = false;
    std::atomic<bool> finished = false;

    std::function<void()> job()
    {
        // The job shares ownership of its flags, so they live as long as it runs. This needs an
        // object made by make_shared: shared_from_this throws on one that no shared pointer owns.
        return [held = shared_from_this()] {
            held->started = true;
            const support::Deadline deadline;
            // Waits for whichever comes first: the release, the abandonment or the deadline.
            while (!held->release && !jobAbandoned() && !deadline.hasPassed())
                std::this_thread::yield();
            // Noted before the second wait, so that a job that carries on regardless still reports
            // what it saw.
            held->sawAbandoned = jobAbandoned();
            while (!held->release && !(held->sawAbandoned && held->endsWhenAbandoned) && !deadline.hasPassed())
                std::this_thread::yield();
            // Set last, so that whoever sees it can rely on sawAbandoned being settled.
            held->finished = true;
        };
    }
};

TEST(WorkerStop, DestroyingOrAbandoningDropsWhatWaitsAndNeverWaitsForWhatRuns)
{
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "abandoned");
        const auto held = std::make_shared<HeldJob>();
        const auto dropped = std::make_shared<std::atomic<int>>(0);
        const auto laterRan = std::make_shared<std::atomic<bool>>(false);
        {
            Worker worker("test");
            worker.post(held->job());
            for (int i = 0; i < 3; ++i)
                worker.post([dropped] { ++*dropped; });
            // The held job now occupies the worker's thread, so the three behind it are certainly
            // still waiting. Without this wait the held job might itself be dropped.
            ASSERT_TRUE(support::waitFor([&] { return held->started.load(); }));
            if (!destroy) {
                worker.abandon();
                // What comes after runs at once, beside the abandoned job.
                const auto abandonedHere = std::make_shared<std::atomic<bool>>(true);
                worker.post([abandonedHere, laterRan] {
                    *abandonedHere = jobAbandoned();
                    *laterRan = true;
                });
                ASSERT_TRUE(support::waitFor([&] { return laterRan->load(); }));
                // Abandonment marks the jobs of that moment, not the worker: one posted afterwards
                // starts unmarked.
                EXPECT_FALSE(*abandonedHere);
            }
        }
        // The worker has been destroyed by now in both rounds, and the job is still held, so
        // nothing waited for it.
        EXPECT_FALSE(held->finished);
        // The test's own thread runs no job and is not marked by what happened to the worker.
        EXPECT_FALSE(jobAbandoned());
        held->release = true;
        ASSERT_TRUE(support::waitFor([&] { return held->finished.load(); }));
        EXPECT_TRUE(held->sawAbandoned);
        // Counted after the held job has ended, when its thread would have been free for the
        // waiting ones.
        EXPECT_EQ(*dropped, 0);
        EXPECT_EQ(*laterRan, !destroy);
    }
}

TEST(WorkerStop, StoppingWaitsForTheRunningJobAfterTellingItSo)
{
    Worker worker("test");
    // This job ends on seeing that it is abandoned. Nothing here releases it, so one that carried
    // on would keep stopAndWait waiting until the deadline.
    const auto held = std::make_shared<HeldJob>(true);
    worker.post(held->job());
    ASSERT_TRUE(support::waitFor([&] { return held->started.load(); }));
    worker.stopAndWait();
    EXPECT_TRUE(held->sawAbandoned);
    EXPECT_TRUE(held->finished) << "waited for";

    const auto laterRan = std::make_shared<std::atomic<bool>>(false);
    // A stopped worker takes new jobs again, and the stop does not mark them as abandoned.
    worker.post([laterRan] { *laterRan = !jobAbandoned(); });
    EXPECT_TRUE(support::waitFor([&] { return laterRan->load(); }));
}

} // namespace
} // namespace engine
