#pragma once

#include "tests/tour/Tour.h"

namespace fair::tour {

/// Lets one coin go beside the till, then drags every coin onto the picture `till`, moved by `offset`.
/// Returns how many coins there were.
int payCoins(Tour& tour, const std::string& till, Vec2 offset = {});

} // namespace fair::tour
