/*
 * Hires a rod and lands seven fish, one after another. The finger's state passes between the
 * helpers: `hookFish` returns with it down and `landFish` needs it so, then lifts it over the
 * basket.
 */
#include "library/Layout.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Booths.h"

namespace fair::tour {
namespace {

/// Pays the octopus, and returns the rod once it may be taken.
Ref<Node> hireRod(Tour& tour)
{
    payCoins(tour, "GuritaKoin", {0, 290});
    tour.wait(5.5f);
    tour.shot("pond");
    return tour.find("Pancing.png");
}

/// Takes the rod, and keeps the hook over a fish until one bites. The finger stays down.
void hookFish(Tour& tour, const Ref<Node>& rod)
{
    const Ref<Node> fish = tour.findAll([](Node& node) { return dynamic_cast<Skeleton*>(&node) != nullptr; }).at(0);
    const Ref<Node> hook = tour.find("PancingKail");
    // The finger holds the rod, but the hook must meet the fish. With the rod at (300, 400) and
    // the hook at (250, 200) the offset is (50, 200), so a fish at (600, 150) sends the finger to
    // (650, 350).
    const Vec2 hookToRod = rod->position() - hook->position();
    tour.press(rod->position());
    // The fish's position is read afresh for every try, and the hook's vanishing is the sign of a
    // bite.
    tour.keepTrying(
        "get a bite", [&] { tour.slideTo(fish->worldPosition() + hookToRod); }, [&] { return !hook->isVisible(); }, 8);
    tour.wait(0.3f);
}

void landFish(Tour& tour)
{
    tour.slideTo(inLayout(930, 120));
    tour.release();
    tour.wait(1.7f);
}

void landAllFish(Tour& tour)
{
    const Ref<Node> rod = hireRod(tour);
    for (std::size_t landed = 1; landed <= 7; ++landed) {
        hookFish(tour, rod);
        if (landed == 1) {
            tour.slideTo(inLayout(400, 500));
            tour.release();
            tour.wait(1.5f);
            tour.shot("hooked");
            tour.expect(!tour.sees("PancingKail"), "away from the basket the fish must stay on the hook");
            // Takes the rod up again, because `landFish` expects the finger to be down.
            tour.press(rod->position());
        }
        landFish(tour);
        tour.expect(tour.findAll("IkanTangkapan").size() == landed, "the fish must be landed");
        tour.expect(distance(middleOf(tour.find("IkanTangkapan")), inLayout(925, 105)) < 60,
                    "a landed fish must lie in the basket");
        if (landed == 6)
            tour.shot("basket");
    }
    tour.watchResult(3);
}

const Registration visit({.name = "fishing", .attraction = 4, .stars = 2, .play = landAllFish});

} // namespace
} // namespace fair::tour
