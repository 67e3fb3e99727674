#pragma once

#include "library/Engine.h"

namespace fair {

/// The round clock at the right edge that counts the minute of a ride down. It is at scale 0 until it pops in.
class RideTimer : public Sprite {
public:
    static constexpr float rideSeconds = 60;

    RideTimer();

    /// Runs from full to empty, then calls `onTimeUp`.
    void start(std::function<void()> onTimeUp);
    /// What is left of the ride, from 100 down to 0.
    float percentage() const { return timer->percentage(); }

private:
    ProgressTimer* timer;
    bool started = false;
};

} // namespace fair
