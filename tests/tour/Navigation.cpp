#include "tests/tour/Navigation.h"

#include "library/CustomVar.h"
#include "library/GlobalVar.h"
#include "library/Routes.h"
#include "library/TolmiRes.h"
#include "tests/tour/players/Map.h"

namespace fair::tour {

void reachMap(Tour& tour)
{
    if (TolmiRes::preloadPool.empty()) {
        TolmiRes::respath = BUILD_FOLDER "/Resources/";
        GlobalVar::setLanguage(tour.speaksEnglish());
        for (int pack = 0; pack < 24; ++pack)
            TolmiRes::loadTexturePack(format("QuenloLobrenti-%d", pack));
        for (const std::string& child : CustomVar::pathKarakter)
            TolmiRes::preloadSkeletonData(child, 0.5f);
        director().replaceScene(routes::map());
    }
    tour.waitForScreen("SceneMap");
}

void enterTicketBooth(Tour& tour)
{
    director().replaceScene(routes::ticketBooth());
    tour.step();
}

// From the map

void enterAttraction(Tour& tour, int wahanaIndex)
{
    waitForMap(tour);
    const Ref<Node> icon = attractionOnMap(wahanaIndex);
    scrollMapTo(tour, icon);
    leaveMap(tour, [&] { tour.tap(middleOf(icon)); });
}

void enterStarShop(Tour& tour)
{
    waitForMap(tour);
    leaveMap(tour, [&] { tour.tapButton("ButtonDressUp"); });
}

} // namespace fair::tour
