#include "engine/base/StoppableThread.h"

namespace engine {

bool StopFlag::requested() const
{
    const std::scoped_lock lock(mutex_);
    return requested_;
}

bool StopFlag::sleepFor(std::chrono::milliseconds period) const
{
    std::unique_lock lock(mutex_);
    return raised_.wait_for(lock, period, [this] { return requested_; });
}

void StopFlag::request()
{
    {
        const std::scoped_lock lock(mutex_);
        requested_ = true;
    }
    raised_.notify_all();
}

StoppableThread::~StoppableThread()
{
    stop_.request();
    thread_.join();
}

} // namespace engine
