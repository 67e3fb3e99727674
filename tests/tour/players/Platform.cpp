/*
 * Watches riders by their animations: one that waves is handed over for picking up, and one that
 * was dropped wrongly is followed down and back.
 */
#include "tests/tour/players/Platform.h"

#include "library/Layout.h"

namespace fair::tour {

Ref<Node> waitForRiderOnPlatform(Tour& tour)
{
    tour.waitUntil("a rider to wave", [&] { return !tour.children("Dadah").empty(); });
    const Ref<Node> rider = tour.children("Dadah").front();
    tour.wait(1.1f);
    return rider;
}

void expectFallAndReturn(Tour& tour, Node& rider)
{
    tour.wait(0.6f);
    tour.expect(!tour.children("Terjatuh").empty() && rider.y() < 150, "a rider without a seat must fall");
    tour.shot("fallen");
    tour.wait(1.4f);
    // Being in the right area is not enough, as the rider must also be fully opaque again.
    tour.expect(Rect(inLayout(400, 200), {120, 100}).contains(rider.position()) && rider.opacity() == 255,
                "a fallen rider must be back on the platform");
}

} // namespace fair::tour
