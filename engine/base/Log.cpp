/*
 * Formats printf-style text and hands each line to the current listener, or to standard error when
 * there is none. One mutex guards both the listener and the writing. Listeners nest: each keeps
 * the one it displaced and puts it back when it is destroyed.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex logMutex;
LogListener::Callback listener;

std::string formatList(const char* pattern, va_list arguments)
{
    va_list measured;
    // Measuring uses up an argument list, so it gets a copy. A failed measurement is negative and
    // gives an empty string.
    va_copy(measured, arguments);
    std::string text(std::max(std::vsnprintf(nullptr, 0, pattern, measured), 0), '\0');
    va_end(measured);
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

void write(const std::string& line, bool missing)
{
    // Held while the listener runs, so a listener must not log: the mutex is not recursive.
    const std::scoped_lock lock(logMutex);
    if (listener)
        listener(line, missing);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

std::string format(const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

void logLine(const char* pattern, ...) noexcept
{
    va_list arguments;
    va_start(arguments, pattern);
    try {
        write(formatList(pattern, arguments), false);
    } catch (...) {
        // Most likely memory ran out. A handler that logs what went wrong should not fail for that.
    }
    va_end(arguments);
}

void logMissing(std::string_view kind, std::string_view name)
{
    write("missing " + std::string(kind) + ": " + std::string(name), true);
}

LogListener::LogListener(Callback callback)
{
    const std::scoped_lock lock(logMutex);
    previous_ = std::exchange(listener, std::move(callback));
}

LogListener::~LogListener()
{
    // Listeners must end in the reverse of the order they began, or one that is gone would be put
    // back.
    const std::scoped_lock lock(logMutex);
    listener = std::move(previous_);
}

} // namespace engine
