#include "library/Routes.h"

#include "scenes/booths/SceneDressUp.h"
#include "scenes/foodstalls/SceneArumManis1BuatArumManis.h"
#include "scenes/frontend/SceneBye.h"
#include "scenes/frontend/SceneMap.h"
#include "scenes/frontend/SceneMenu.h"
#include "scenes/frontend/SceneMore.h"
#include "scenes/frontend/SceneSplash.h"

namespace fair::routes {

Scene* splash()
{
    return SceneSplash::scene();
}

Scene* goodbye()
{
    return SceneBye::scene();
}

Scene* menu()
{
    return SceneMenu::scene();
}

Scene* map()
{
    return SceneMap::scene();
}

Scene* moreApps()
{
    return SceneMore::scene();
}

Scene* ticketBooth()
{
    return map();
}

Scene* starShop()
{
    return SceneDressUp::scene();
}

Scene* attraction(int wahanaIndex)
{
    constexpr Scene* (*firstSteps[])() = {
        // Cotton candy
        SceneArumManis1BuatArumManis::scene,
        // Barbecue
        map,
        // Claw machine
        map,
        // Ring toss
        map,
        // Fishing booth
        map,
        // Ferris wheel
        map,
        // Popcorn
        map,
        // Haunted house
        map,
        // Carousel
        map,
        // Pedal train
        map,
        // Dolphin show
        map,
        // Pirate ship
        map,
    };
    return firstSteps[wahanaIndex]();
}

} // namespace fair::routes
