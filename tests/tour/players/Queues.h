#pragma once

#include "tests/tour/Tour.h"

// Each plays a queue from its opening until its last customer is through and the next screen has been logged.
namespace fair::tour {

void playCarouselQueue(Tour& tour);
void playDolphinQueue(Tour& tour);
void playFerrisWheelQueue(Tour& tour);
void playPirateShipQueue(Tour& tour);
void playHauntedHouseQueue(Tour& tour);

} // namespace fair::tour
