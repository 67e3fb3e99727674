#include "library/Routes.h"

#include "scenes/booths/SceneDressUp.h"
#include "scenes/foodstalls/SceneArumManis1BuatArumManis.h"
#include "scenes/frontend/SceneMap.h"

namespace fair::routes {

Scene* splash()
{
    Convention::announce("SceneSplash", Banner::Hidden);
    return make<Scene>();
}

Scene* goodbye()
{
    return map();
}

Scene* menu()
{
    return map();
}

Scene* map()
{
    return SceneMap::scene();
}

Scene* moreApps()
{
    return map();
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
