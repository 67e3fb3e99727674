/*
 * Turns each destination of the game into a call to the scene that shows it. Callers need only the
 * Routes header and stay free of the scene headers gathered here. Most destinations have a
 * function of their own, while the attractions share one that picks from a table by number.
 */
#include "library/Routes.h"

#include "scenes/booths/SceneClawMachine.h"
#include "scenes/booths/SceneDressUp.h"
#include "scenes/booths/SceneSouvenir3_LemparGelang.h"
#include "scenes/booths/SceneTangkapIkan1_MemancingIkan.h"
#include "scenes/foodstalls/SceneArumManis1BuatArumManis.h"
#include "scenes/foodstalls/SceneBBQ1Kedai.h"
#include "scenes/foodstalls/ScenePopCorn1_MesinPopCorn.h"
#include "scenes/frontend/SceneBye.h"
#include "scenes/frontend/SceneMap.h"
#include "scenes/frontend/SceneMenu.h"
#include "scenes/frontend/SceneMore.h"
#include "scenes/frontend/SceneSplash.h"
#include "scenes/queues/ScannerQueue.h"
#include "scenes/queues/SceneBeliTiket.h"
#include "scenes/queues/SceneBianglala1_AntreMasukTiket.h"
#include "scenes/queues/TearingQueue.h"
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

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
    return SceneBeliTiket::scene();
}

Scene* starShop()
{
    return SceneDressUp::scene();
}

// The index is the position in the table, from 0 to 11, and is used without a check, so the caller
// has to keep it in range. For example, 4 opens the fishing booth. Moving a row changes what the
// callers' numbers mean.
Scene* attraction(int wahanaIndex)
{
    // Holds only function addresses, so no scene is built until the chosen entry is called.
    constexpr Scene* (*firstSteps[])() = {
        // Cotton candy
        SceneArumManis1BuatArumManis::scene,
        // Barbecue
        SceneBBQ1Kedai::scene,
        // Claw machine
        SceneClawMachine::scene,
        // Ring toss
        SceneSouvenir3_LemparGelang::scene,
        // Fishing booth
        SceneTangkapIkan1_MemancingIkan::scene,
        // Ferris wheel
        SceneBianglala1_AntreMasukTiket::scene,
        // Popcorn
        ScenePopCorn1_MesinPopCorn::scene,
        // Haunted house
        SceneRumahHantu1_Antremasuk::scene,
        // Carousel
        SceneKomediPutar1_AntreTiket::scene,
        // Pedal train
        SceneOdongOdong1_ReparasiKereta::scene,
        // Dolphin show
        SceneLumbaLumba1_AntreTiket::scene,
        // Pirate ship
        SceneKoraKora1_Antremasuk::scene,
    };
    return firstSteps[wahanaIndex]();
}

} // namespace fair::routes
