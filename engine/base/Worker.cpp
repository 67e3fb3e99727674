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

/// The jobs of one thread. Abandoning a worker leaves its line to the thread, which ends once its job has returned,
/// or goes on with a line that waits for a thread under the same cap.
struct Worker::Line {
    std::mutex mutex;
    std::condition_variable waiting;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::atomic<bool> abandoned = false;
    bool running = false;
    bool started = false;
    /// Started, but waiting for a thread of the cap.
    bool queued = false;
    std::shared_ptr<ThreadCap> cap;

    /// Drops what waits. The jobs are destroyed outside the lock, since their captures may post or log.
    std::deque<std::function<void()>> close()
    {
        std::deque<std::function<void()>> dropped;
        {
            const std::scoped_lock lock(mutex);
            if (abandoned)
                return dropped;
            abandoned = true;
            dropped.swap(jobs);
            // Its thread is left over from now on, until it has returned from what it runs.
            if (cap && started && !queued) {
                const std::scoped_lock capLock(cap->mutex_);
                ++cap->leftOver_;
            }
        }
        waiting.notify_all();
        return dropped;
    }

    /// For a thread that is done with an abandoned line: the next line that waits for a thread, if any, with its name.
    static std::shared_ptr<Line> next(ThreadCap& cap, std::string& name)
    {
        bool isLeftOver = true;
        for (;;) {
            std::pair<std::string, std::shared_ptr<Line>> next;
            {
                const std::scoped_lock lock(cap.mutex_);
                cap.leftOver_ -= std::exchange(isLeftOver, false);
                if (cap.waiting_.empty())
                    return nullptr;
                next = std::move(cap.waiting_.front());
                cap.waiting_.pop_front();
            }
            const std::scoped_lock lock(next.second->mutex);
            if (next.second->abandoned)
                continue;
            next.second->queued = false;
            name = std::move(next.first);
            return std::move(next.second);
        }
    }
};

int Worker::ThreadCap::leftOver() const
{
    const std::scoped_lock lock(mutex_);
    return leftOver_;
}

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

/// Serves lines until one is abandoned and no other waits for the thread.
void serveLines(std::string name, std::shared_ptr<Worker::Line> line)
{
    while (line) {
        serve(name, line);
        line = line->cap ? Worker::Line::next(*line->cap, name) : nullptr;
    }
    abandonedHere = nullptr;
}

} // namespace

Worker::Worker(std::string name, std::shared_ptr<ThreadCap> cap)
    : name_(std::move(name)), cap_(std::move(cap)), line_(newLine())
{
}

std::shared_ptr<Worker::Line> Worker::newLine() const
{
    auto line = std::make_shared<Line>();
    line->cap = cap_;
    return line;
}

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
        if (start && cap_) {
            const std::scoped_lock capLock(cap_->mutex_);
            if (cap_->leftOver_ > cap_->maxLeftOver_) {
                line_->queued = true;
                cap_->waiting_.emplace_back(name_, line_);
                start = false;
            }
        }
    }
    if (start) {
        // The thread shares the line, so that it can outlive the worker without waiting for it.
        try {
            std::thread([name = name_, line = line_] { serveLines(name, line); }).detach();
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
    line_ = newLine();
}

void Worker::stopAndWait()
{
    const std::shared_ptr<Line> line = std::exchange(line_, newLine());
    line->close();
    std::unique_lock lock(line->mutex);
    line->idle.wait(lock, [&] { return !line->running; });
}

bool jobAbandoned()
{
    return abandonedHere && abandonedHere->load();
}

void stopIfAbandoned()
{
    if (jobAbandoned())
        throw JobAbandoned{};
}

} // namespace engine
