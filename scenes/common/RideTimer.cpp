/*
 * Shows a ride's time as a ring that empties on top of a clock face, and calls back once at the
 * end.
 */
#include "scenes/common/RideTimer.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"

namespace fair {

RideTimer::RideTimer()
    : Sprite(TolmiRes::picture("TimerHabis.png")),
      timer(add(make<ProgressTimer>(TolmiRes::picture("TimerFull.png"), ProgressTimer::Anticlockwise, 100),
                {.at = size().centre()}))
{
    setPosition(fromRight(943, 566));
    setScale(0);
    setCascadesOpacity(true);
}

void RideTimer::start(std::function<void()> onTimeUp)
{
    // The flag lets only the first call through; a later one is ignored together with its
    // callback.
    if (!std::exchange(started, true))
        timer->run(sequence(progressTo(rideSeconds, 0), call(std::move(onTimeUp))));
}

} // namespace fair
