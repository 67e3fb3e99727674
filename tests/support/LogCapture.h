#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <vector>

namespace support {

/// Collects the log, from every thread, for as long as it lives.
class LogCapture {
public:
    /// Everything that was logged, a line each.
    std::string text() const
    {
        const std::scoped_lock lock(mutex_);
        return text_;
    }
    bool contains(std::string_view words) const { return text().find(words) != std::string::npos; }

    /// The lines about assets that are absent or damaged.
    std::vector<std::string> missing() const
    {
        const std::scoped_lock lock(mutex_);
        return missing_;
    }

    void clear()
    {
        const std::scoped_lock lock(mutex_);
        text_.clear();
        missing_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::vector<std::string> missing_;
    engine::LogListener listener_{[this](const std::string& line, bool isMissing) {
        const std::scoped_lock lock(mutex_);
        text_ += line + '\n';
        if (isMissing)
            missing_.push_back(line);
    }};
};

} // namespace support
