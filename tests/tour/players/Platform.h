#pragma once

#include "tests/tour/Tour.h"

// Watching the riders of the Ferris wheel and the pirate ship.
namespace fair::tour {

/// Waits until a rider has waved from the platform and may be picked up.
Ref<Node> waitForRiderOnPlatform(Tour& tour);

/// The rider has just been let go of where it has no seat.
void expectFallAndReturn(Tour& tour, Node& rider);

} // namespace fair::tour
