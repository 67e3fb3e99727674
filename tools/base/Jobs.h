#pragma once

#include <functional>
#include <vector>

namespace packer {

/// Calls `job` with 0 to count - 1 on all processors, and waits. The first exception ends the work and is thrown on.
void runJobs(std::size_t count, const std::function<void(std::size_t)>& job);

/// One job for each item.
template <class Items, class Job>
void inParallel(Items& items, const Job& job)
{
    runJobs(items.size(), [&](std::size_t index) { job(items[index]); });
}

} // namespace packer
