#pragma once

#include "tests/tour/Tour.h"

// The ways between the screens that the visits share.
namespace fair::tour {

/// Plays from the start of the application to the map. On the map it does nothing.
void reachMap(Tour& tour);

// These start on the map and return once the screen is on stage.
void enterAttraction(Tour& tour, int wahanaIndex);
void enterStarShop(Tour& tour);
void enterTicketBooth(Tour& tour);

} // namespace fair::tour
