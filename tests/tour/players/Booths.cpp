/*
 * Pays at a till by dragging coins onto it one by one, after first dropping one elsewhere to see
 * it go home.
 */
#include "tests/tour/players/Booths.h"

namespace fair::tour {

int payCoins(Tour& tour, const std::string& till, Vec2 offset)
{
    tour.waitFor("Koin1");
    tour.wait(1.5f);
    tour.shot("coins");
    // Gathered before paying, because coins that have gone in are out of sight and could no longer
    // be found or counted.
    const std::vector<Ref<Node>> coins = tour.findAll("Koin1");

    const Vec2 home = middleOf(coins[0]);
    tour.drag(home, {600, 700});
    tour.wait(0.5f);
    tour.expect(distance(middleOf(coins[0]), home) < 10, "a coin that is let go of elsewhere must go home");

    for (const Ref<Node>& coin : coins) {
        tour.drag(middleOf(coin), middleOf(tour.find(till)) + offset);
        tour.wait(0.35f);
        if (&coin == &coins.back())
            tour.shot("paying");
        tour.waitUntil(
            "the coin to go in", [&] { return !coin->isShown(); }, 2);
        tour.step();
    }
    return static_cast<int>(coins.size());
}

} // namespace fair::tour
