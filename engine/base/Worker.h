#pragma once

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// Functions that other threads hand to the main thread. The director runs them at each step.
class MainThreadMail {
public:
    /// A function made ready to send. Making it allocates; sending it then cannot fail.
    class Letter {
    public:
        explicit Letter(std::function<void()> function);
        Letter(Letter&&) noexcept = default;
        Letter& operator=(Letter&&) noexcept = default;

    private:
        friend class MainThreadMail;
        std::list<std::function<void()>> node_;
    };

    /// Any thread. Never throws.
    static void send(Letter letter) noexcept;
    /// Runs, on the main thread, what has been sent so far, in the order it was sent.
    static void deliver();
    /// Forgets what has been sent and not yet delivered.
    static void discard();
};

/// Hands `function` to the main thread, for a later step of the director. Any thread may call it.
void postToMainThread(std::function<void()> function);

/// A thread of its own that runs jobs one after another, in the order they were given. A job that throws, whatever
/// it throws, is logged and skipped.
///
/// Destroying the worker, or abandoning its work, drops the jobs that have not started and never waits for the one
/// that runs: that job goes on to its end on a thread of its own, which is not joined, and can see that it has been
/// abandoned with `jobAbandoned()`. A job must therefore own, or share, everything that it touches.
class Worker {
public:
    /// The jobs of one thread, shared with it.
    struct Line;

    /// A bound on the threads that abandoned jobs keep, shared by the workers that are given it. While more than
    /// `leftOver` of their threads still run abandoned jobs, a worker that needs a new thread starts none: its jobs
    /// wait, without anyone waiting for them, until one of those threads is done and takes them on.
    class ThreadCap {
    public:
        explicit ThreadCap(int leftOver) : maxLeftOver_(leftOver) {}
        /// The threads that run abandoned jobs, or are about to end.
        int leftOver() const;

    private:
        friend class Worker;
        friend struct Worker::Line;
        mutable std::mutex mutex_;
        const int maxLeftOver_;
        int leftOver_ = 0;
        std::deque<std::pair<std::string, std::shared_ptr<Line>>> waiting_;
    };

    explicit Worker(std::string name, std::shared_ptr<ThreadCap> cap = nullptr);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Runs `job` on the worker.
    void post(std::function<void()> job);

    /// Drops what waits and leaves what runs to itself, as destroying does. Later jobs run at once on a new thread.
    void abandon();

    /// Drops what waits, tells the running job that it is abandoned and waits for it to return. Only for work on the
    /// game's own data, whose jobs look at `jobAbandoned()` often.
    void stopAndWait();

private:
    std::shared_ptr<Line> newLine() const;

    const std::string name_;
    std::shared_ptr<ThreadCap> cap_;
    std::shared_ptr<Line> line_;
};

/// On a worker's thread: whether the job that runs has been abandoned, so that it may give up early. Elsewhere false.
bool jobAbandoned();

/// Thrown by `stopIfAbandoned`.
struct JobAbandoned {};

/// For work that may run long without allocating, and so without a memory account's refusal: throws `JobAbandoned`
/// once the job on this thread has been abandoned.
void stopIfAbandoned();

/// Has `job` run on the worker and then `then` run on the main thread, in a later step of the director, with the
/// job's result, or with nothing when the job threw (running out of memory included), unless `owner` has expired by
/// then (the job itself still runs). `job` must not touch main-thread state; `then` is released on the main thread.
template <class T>
void runThen(Worker& worker, std::weak_ptr<void> owner, std::function<T()> job,
             std::function<void(std::optional<T>)> then)
{
    // The answer and the letter that carries it are made before the job runs, so that a job that ran out of memory
    // still gets its failure home.
    auto answer = std::make_shared<std::optional<T>>();
    auto letter = std::make_shared<std::optional<MainThreadMail::Letter>>(
        MainThreadMail::Letter([owner = std::move(owner), answer, then = std::move(then)]() mutable {
            if (!owner.expired())
                then(std::move(*answer));
            // The job's captures may hold what only the main thread may let go.
            then = nullptr;
        }));
    worker.post([job = std::move(job), answer = std::move(answer), letter = std::move(letter)]() mutable {
        try {
            *answer = job();
        } catch (...) {
            answer->reset();
        }
        job = nullptr;
        MainThreadMail::send(std::move(**letter));
    });
}

} // namespace engine
