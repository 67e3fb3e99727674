#pragma once

#include "tests/tour/Options.h"

namespace fair::tour {

/// Opens the store page from the menu once for each folder of `options.webPages`, in the order of their names or as
/// `options.names` names them, of those the part that `options.part` asks for, with the store server serving that
/// folder, and prints a line for each. A folder that holds a file "outcome" saying "shown", "failed" or "closed"
/// expects that; one that holds "close_after", a number of seconds, has its page closed then, if it has not shown or
/// failed before, and the next one opened at once (and dealt into the same part). The folder "plain", when there is
/// one, is opened first and again last: every other page may peak at 64 MiB over its first peak, and the last at 16.
/// False when a page did not get what it expected, peaked past that, stored anything, or kept the game from playing
/// on.
bool visitWebPages(const Options& options);

} // namespace fair::tour
