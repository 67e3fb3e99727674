/*
 * Collects the visits that register themselves before main runs, and plays one from entry to map
 * while checking what it changed. The star total and the count of closed promotion pages are read
 * before anything is played, because both are judged as differences afterwards.
 */
#include "tests/tour/Visit.h"

#include "library/TolmiDB.h"
#include "tests/tour/Navigation.h"

#include <algorithm>

namespace fair::tour {
namespace {

std::vector<Visit>& registered()
{
    // Built on first use, since registrations run during static initialisation, whose order across
    // source files is not fixed.
    static std::vector<Visit> visits;
    return visits;
}

} // namespace

void Visit::playThrough(Tour& tour) const
{
    const int starsBefore = TolmiDB::getUserXP();
    const int pagesBefore = tour.promotionPages();
    if (attraction) {
        reachMap(tour);
        enterAttraction(tour, *attraction);
    }
    play(tour);
    tour.waitForScreen("SceneMap");
    // Without a figure any change passes; with stars at 5, a total of 20 must have become 25.
    tour.expect(!stars || TolmiDB::getUserXP() - starsBefore == stars, "the wrong number of stars was stored");
    // Every way to the map of a visit leads through the closing ads, and no network ad is ever ready.
    const bool promotesExit = tour.meetsPromotedExit();
    tour.expect(!promotesExit || tour.promotionPages() > pagesBefore, "no promotion page came up");
    tour.expect(promotesExit || tour.promotionPages() == pagesBefore, "a promotion page came up without its picture");
}

Registration::Registration(Visit visit)
{
    registered().push_back(std::move(visit));
}

std::vector<Visit> allVisits()
{
    std::vector<Visit> visits = registered();
    std::ranges::sort(visits, {}, [](const Visit& visit) { return std::tie(visit.attraction, visit.name); });
    return visits;
}

} // namespace fair::tour
