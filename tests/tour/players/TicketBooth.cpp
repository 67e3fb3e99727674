/*
 * Serves three customers at the ticket booth, each paying first and then getting a wristband,
 * until the result screen shows. The money is sorted by the shared till player, and the wristband
 * panel must have closed before the next customer is awaited.
 */
#include "library/Layout.h"
#include "tests/tour/Navigation.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Till.h"

#include <algorithm>

namespace fair::tour {
namespace {

std::string ticketOn(const Node* holder)
{
    return pictureOf(holder->childRefs().at(0));
}

void chooseWristband(Tour& tour)
{
    tour.waitFor("PanelGelang");
    tour.wait(1.2f);
    tour.shot("wristbands");
    const std::string wanted = ticketOn(tour.waitFor("BalonKata"));
    const Vec2 hand = middleOf(tour.waitFor("Tangan"));
    auto bands = tour.findAll("Gelang");
    // Brings the fitting band to the front; the others follow in no set order. If bands[1] does
    // not match either, exactly one fits.
    std::ranges::partition(bands, [&](const Node* band) { return ticketOn(band) == wanted; });
    tour.expect(bands.size() == 4 && ticketOn(bands[0]) == wanted && ticketOn(bands[1]) != wanted,
                "one of four wristbands must fit the order");

    // Two drags that must fail: a wrong band onto the hand, and the right band away from it.
    for (const auto& [band, to] : {std::pair{bands[1], hand}, std::pair{bands[0], inLayout(950, 60)}}) {
        // Read before the drag, as the band's position changes with it.
        const Vec2 slot = band->position();
        tour.drag(middleOf(band), to);
        tour.wait(0.5f);
        tour.expect(distance(band->position(), slot) < 1, "a wrong wristband, or one beside the hand, must go back");
    }
    tour.drag(middleOf(bands[0]), hand);
    tour.wait(0.9f);
    tour.shot("on-the-wrist");
    tour.waitUntil("the panel to close", [&] { return !tour.sees("PanelCekTiket"); });
}

void play(Tour& tour)
{
    reachMap(tour);
    enterTicketBooth(tour);
    for (int customer = 0; customer < 3; ++customer) {
        tour.waitFor("BalonKata");
        tour.wait(2.3f);
        tour.shot("customer");
        tour.wait(1.8f);
        sortMoney(tour, inLayout(512, 267));
        chooseWristband(tour);
    }
    tour.waitFor("RodaResult1");
}

const Registration visit({.name = "ticket-booth", .stars = 0, .play = play});

} // namespace
} // namespace fair::tour
