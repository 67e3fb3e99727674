#pragma once

#include "tests/tour/Tour.h"

namespace fair::tour {

/// From the stall's opening back to the map, one star richer.
void playCottonCandy(Tour& tour);

} // namespace fair::tour
