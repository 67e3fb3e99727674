#include "engine/base/Worker.h"

#include "engine/base/Log.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::list<std::function<void()>> letters;

    std::list<std::function<void()>> take()
    {
        std::list<std::function<void()>> taken;
        const std::scoped_lock lock(mutex);
        taken.splice(taken.end(), letters);
        return taken;
    }
};

// Never destroyed: a worker thread may still send while the process exits.
Mailbox& mailbox = *new Mailbox;

} // namespace

MainThreadMail::Letter::Letter(std::function<void()> function)
{
    node_.push_back(std::move(function));
}

void MainThreadMail::send(Letter letter) noexcept
{
    const std::scoped_lock lock(mailbox.mutex);
    mailbox.letters.splice(mailbox.letters.end(), letter.node_);
}

void MainThreadMail::deliver()
{
    for (auto& function : mailbox.take())
        function();
}

void MainThreadMail::discard()
{
    mailbox.take();
}

void postToMainThread(std::function<void()> function)
{
    MainThreadMail::send(MainThreadMail::Letter(std::move(function)));
}

/// The jobs of one thread. Abandoning a worker leaves its line to the thread, which ends once its job has returned.
struct Worker::Line {
    std::mutex mutex;
    std::condition_variable waiting;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::atomic<bool> abandoned = false;
    bool running = false;
    bool started = false;

    /// Drops what waits. The jobs are destroyed outside the lock, since their captures may post or log.
    std::deque<std::function<void()>> close()
    {
        std::deque<std::function<void()>> dropped;
        {
            const std::scoped_lock lock(mutex);
            abandoned = true;
            dropped.swap(jobs);
        }
        waiting.notify_all();
        return dropped;
    }
};

namespace {

thread_local const std::atomic<bool>* abandonedHere = nullptr;

void runJob(const std::string& name, std::function<void()>& job)
{
    try {
        job();
    } catch (...) {
        try {
            try {
                throw;
            } catch (const std::exception& error) {
                logLine("%s: a job failed: %s", name.c_str(), error.what());
            } catch (...) {
                logLine("%s: a job failed", name.c_str());
            }
        } catch (...) {
            // Out of memory even for the log line: the job is skipped all the same.
        }
    }
}

void serve(const std::string& name, const std::shared_ptr<Worker::Line>& line)
{
    abandonedHere = &line->abandoned;
    std::unique_lock lock(line->mutex);
    for (;;) {
        line->waiting.wait(lock, [&] { return line->abandoned || !line->jobs.empty(); });
        if (line->abandoned)
            break;
        std::function<void()> job = std::move(line->jobs.front());
        line->jobs.pop_front();
        line->running = true;
        lock.unlock();
        runJob(name, job);
        job = nullptr;
        lock.lock();
        line->running = false;
        line->idle.notify_all();
    }
    line->running = false;
    line->idle.notify_all();
}

} // namespace

Worker::Worker(std::string name) : name_(std::move(name)), line_(std::make_shared<Line>()) {}

Worker::~Worker()
{
    line_->close();
}

void Worker::post(std::function<void()> job)
{
    bool start = false;
    {
        const std::scoped_lock lock(line_->mutex);
        line_->jobs.push_back(std::move(job));
        start = !std::exchange(line_->started, true);
    }
    if (start) {
        // The thread shares the line, so that it can outlive the worker without waiting for it.
        try {
            std::thread([name = name_, line = line_] { serve(name, line); }).detach();
        } catch (...) {
            const std::scoped_lock lock(line_->mutex);
            line_->jobs.pop_back();
            line_->started = false;
            throw;
        }
    } else {
        line_->waiting.notify_one();
    }
}

void Worker::abandon()
{
    line_->close();
    line_ = std::make_shared<Line>();
}

void Worker::stopAndWait()
{
    const std::shared_ptr<Line> line = std::exchange(line_, std::make_shared<Line>());
    line->close();
    std::unique_lock lock(line->mutex);
    line->idle.wait(lock, [&] { return !line->running; });
}

bool jobAbandoned()
{
    return abandonedHere && abandonedHere->load();
}

} // namespace engine
