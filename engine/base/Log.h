#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

/// Writes one line to the log. Any thread may call it, and it throws nothing: a line that cannot be made is lost.
[[gnu::format(printf, 1, 2)]] void logLine(const char* pattern, ...) noexcept;

/// Logs that an asset was asked for and is absent or damaged. `kind` is "picture", "sound", "bone" and the like.
void logMissing(std::string_view kind, std::string_view name);

/// Takes the log's lines away from standard error for as long as it lives.
class LogListener {
public:
    /// `missing` marks the lines of `logMissing`.
    using Callback = std::function<void(const std::string& line, bool missing)>;

    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback previous_;
};

} // namespace engine
