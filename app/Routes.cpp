#include "library/Routes.h"

#include "scenes/common/Convention.h"
#include "scenes/foodstalls/SceneArumManis1BuatArumManis.h"

namespace fair::routes {

Scene* splash()
{
    return map();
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
    Convention::announce("SceneMap", Banner::Hidden);
    return make<Scene>();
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
    return map();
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
