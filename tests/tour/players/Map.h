#pragma once

#include "tests/tour/Tour.h"

namespace fair::tour {

/// Waits until the map has opened and takes touches.
void waitForMap(Tour& tour);

/// The picture that takes the taps for an attraction, in either look and wherever the map is scrolled.
Ref<Node> attractionOnMap(int wahanaIndex);

/// Drags the map until the thing is well within the screen.
void scrollMapTo(Tour& tour, Ref<Node> thing);

/// Makes the gesture, and returns once the map has given way to the next screen.
void leaveMap(Tour& tour, const std::function<void()>& gesture);

/// Pages and flings, frees the balloons, celebrates and greets the visitors. Starts and ends on the map.
void exploreMap(Tour& tour);

} // namespace fair::tour
