#pragma once

#include "library/Engine.h"

// The screens that lower layers and other areas open. Each function builds a new scene.
namespace fair::routes {

Scene* splash();
Scene* goodbye();
Scene* menu();
Scene* map();
Scene* moreApps();
Scene* ticketBooth();
Scene* starShop();

/// The first step of the attraction with that index, 0 to 11.
Scene* attraction(int wahanaIndex);

} // namespace fair::routes
