#pragma once

#include "tests/tour/Options.h"

namespace fair::tour {

/// Opens the store page from the menu once for each folder of `options.webPages`, with the store server serving that
/// folder, and prints a line for each. A folder that holds a file "outcome" saying "shown" or "failed" expects that.
/// False when a page did not get what it expected, stored anything, or kept the game from playing on.
bool visitWebPages(const Options& options);

} // namespace fair::tour
