#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace support {

/// Far longer than anything that a test waits for takes, even on a busy machine: a wait that passes it is a fault.
inline constexpr std::chrono::seconds patience{20};

/// Whether a deadline set now would have passed.
class Deadline {
public:
    explicit Deadline(std::chrono::steady_clock::duration after = patience)
        : end_(std::chrono::steady_clock::now() + after)
    {
    }
    bool hasPassed() const { return std::chrono::steady_clock::now() > end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

/// Waits, away from the director, for what another thread does. False when it has not come true within the patience,
/// so that a fault fails the test rather than holding it.
inline bool waitFor(const std::function<bool()>& condition)
{
    for (const Deadline deadline; !condition();) {
        if (deadline.hasPassed())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace support
