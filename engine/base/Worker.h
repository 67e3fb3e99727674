#pragma once

#include "engine/base/StoppableThread.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// A thread of its own that runs jobs one after another, in the order they were given. Destroying it drops the jobs
/// that have not started and waits for the one that runs. A job that throws is logged and skipped.
class Worker {
public:
    explicit Worker(std::string name);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Runs `job` on the worker.
    void post(std::function<void()> job);

private:
    void run(const StopFlag& stop);
    std::function<void()> next(const StopFlag& stop);

    const std::string name_;
    std::mutex mutex_;
    std::condition_variable waiting_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    StoppableThread thread_;
};

/// Hands `function` to the main thread, for a later step of the director. Any thread may call it.
void postToMainThread(std::function<void()> function);

/// Has `job` run on the worker and then `then` run on the main thread, in a later step of the director, with the
/// job's result, unless `owner` has expired by then (the job itself still runs). `job` must not touch main-thread
/// state; `then` is released on the main thread once the job has run.
template <class T>
void runThen(Worker& worker, std::weak_ptr<void> owner, std::function<T()> job, std::function<void(T)> then)
{
    worker.post([owner = std::move(owner), job = std::move(job), then = std::move(then)]() mutable {
        auto result = std::make_shared<T>(job());
        postToMainThread([owner = std::move(owner), result = std::move(result), then = std::move(then)] {
            if (!owner.expired())
                then(std::move(*result));
        });
    });
}

} // namespace engine
