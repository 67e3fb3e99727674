#include "engine/base/Worker.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <exception>

namespace engine {

Worker::Worker(std::string name) : name_(std::move(name)), thread_([this](const StopFlag& stop) { run(stop); }) {}

Worker::~Worker()
{
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    waiting_.notify_all();
}

void Worker::post(std::function<void()> job)
{
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    waiting_.notify_one();
}

std::function<void()> Worker::next(const StopFlag& stop)
{
    std::unique_lock lock(mutex_);
    waiting_.wait(lock, [&] { return stopping_ || stop.requested() || !jobs_.empty(); });
    if (stopping_ || stop.requested())
        return nullptr;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
}

void Worker::run(const StopFlag& stop)
{
    while (const std::function<void()> job = next(stop)) {
        try {
            job();
        } catch (const std::exception& error) {
            logLine("%s: a job failed: %s", name_.c_str(), error.what());
        }
    }
}

void postToMainThread(std::function<void()> function)
{
    director().post(std::move(function));
}

} // namespace engine
