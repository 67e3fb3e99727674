#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// A thread that is asked to stop and then joined, written with what every standard library has.
namespace engine {

/// Whether the owner has asked its thread to stop. Asking wakes the thread if it sleeps on the flag.
class StopFlag {
public:
    bool requested() const;
    /// Sleeps for `period`, or less when a stop is asked for meanwhile. True when it was.
    bool sleepFor(std::chrono::milliseconds period) const;
    void request();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable raised_;
    bool requested_ = false;
};

/// Runs `body(flag, arguments...)` on a thread of its own, as std::thread does, and asks it to stop and waits for it
/// when destroyed. A body that waits on something other than its flag must be woken by whoever asks it to stop.
class StoppableThread {
public:
    template <class Body, class... Arguments>
    explicit StoppableThread(Body&& body, Arguments&&... arguments)
        : thread_(std::forward<Body>(body), std::cref(stop_), std::forward<Arguments>(arguments)...)
    {
    }
    ~StoppableThread();
    StoppableThread(const StoppableThread&) = delete;
    StoppableThread& operator=(const StoppableThread&) = delete;

    void requestStop() { stop_.request(); }

private:
    StopFlag stop_;
    std::thread thread_;
};

} // namespace engine
