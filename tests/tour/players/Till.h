#pragma once

#include "tests/tour/Tour.h"

namespace fair::tour {

/// Sorts the money that lies above an open till into it, after trying a wrong compartment. `middle` is the middle
/// of the till's six compartments on the screen.
void sortMoney(Tour& tour, Vec2 middle);

} // namespace fair::tour
