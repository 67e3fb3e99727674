#pragma once

#include "tests/tour/Tour.h"

// The ways between the screens that the visits share.
namespace fair::tour {

/// Takes the player's language, and returns in the intro.
void chooseLanguage(Tour& tour);
/// Taps the button until it answers, and returns once the next screen is on stage.
void leaveBy(Tour& tour, const std::string& button);

// These start anywhere between the splash and the menu, or on the map.
void reachMenu(Tour& tour);
void enterTicketBooth(Tour& tour);
/// Skips the ticket booth. On the map it does nothing.
void reachMap(Tour& tour);

// These start on the map and return once the screen is on stage.
void enterAttraction(Tour& tour, int wahanaIndex);
void enterStarShop(Tour& tour);

} // namespace fair::tour
