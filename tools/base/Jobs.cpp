/*
 * Workers on several threads take the next free number from one shared counter, so a slow job
 * holds up only its own worker.
 */
#include "tools/base/Jobs.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace packer {

void runJobs(std::size_t count, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        try {
            for (std::size_t index = next++; index < count; index = next++)
                job(index);
        } catch (...) {
            // Moves the counter to the end, so the other workers stop after the job in hand.
            next = count;
            throw;
        }
    };

    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> workers;
    while (workers.size() < std::min(count, processors))
        workers.push_back(std::async(std::launch::async, work));
    // When get() throws, the remaining futures wait in their destructors, so `next` outlives the
    // workers that use it.
    for (auto& worker : workers)
        worker.get();
}

} // namespace packer
