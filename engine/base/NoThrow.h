#pragma once

#include "engine/base/Log.h"

#include <exception>

// For the functions that Java or C calls, which no exception may leave: what would leave them is logged instead, and
// the function gives its failure value.
namespace engine {

/// What `work` gives, or `failure` when it throws. `where` names the work in the log.
template <class Result, class Work>
Result noThrow(const char* where, Result failure, Work&& work) noexcept
{
    try {
        return work();
    } catch (const std::exception& exception) {
        logLine("%s stopped an exception: %s", where, exception.what());
    } catch (...) {
        logLine("%s stopped an exception", where);
    }
    return failure;
}

template <class Work>
void noThrow(const char* where, Work&& work) noexcept
{
    noThrow(where, false, [&] {
        work();
        return true;
    });
}

} // namespace engine
