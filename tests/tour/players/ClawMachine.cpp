/*
 * Plays one visit to the claw machine: pays, checks that the heap of dolls lies still, then grabs
 * three times. Dolls are counted by position in the prize box after the first two grabs, while the
 * third runs straight into the result screen. The grabs can follow one another because each waits
 * for the direction panel to stand still and ends with the finger up.
 */
#include "library/Layout.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Booths.h"

#include <algorithm>

namespace fair::tour {
namespace {

/// The dolls that lie in the prize box.
int prizes(Tour& tour)
{
    // Both sides are in world coordinates, so the count does not depend on which parents the nodes
    // hang from.
    const Rect box = tour.find("KotakBoneka.png")->worldBox();
    return static_cast<int>(std::ranges::count_if(
        tour.findAll("Boneka"), [&](const Ref<Node>& doll) { return box.contains(doll->worldPosition()); }));
}

// Compares two sets of positions taken 0.25 seconds apart. A doll that moved 10 units or more in
// that time fails the check.
void expectCalmHeap(Tour& tour)
{
    const std::vector<Ref<Node>> dolls = tour.findAll("Boneka");
    tour.expect(dolls.size() == 21, "the case must hold 21 dolls");
    std::vector<Vec2> before;
    for (const Ref<Node>& doll : dolls)
        before.push_back(doll->position());
    tour.wait(0.25f);
    for (std::size_t i = 0; i < dolls.size(); ++i) {
        tour.expect(distance(dolls[i]->position(), before[i]) < 10, "the heap must have come to rest");
        tour.expect(dolls[i]->y() < 414, "the claw must reach every doll");
    }
}

/// Steers the claw to that x of the layout area and drops it.
void grabAt(Tour& tour, float x)
{
    const Ref<Node> pole = tour.find("Tiang");
    tour.waitUntilStill(tour.waitFor("PanelArah"));
    const float goal = inLayout(x, 0).x;
    // The button stays pressed until the pole is within 5 units of the goal, so the release
    // decides where the claw stops.
    tour.press(middleOf(tour.find(goal < pole->x() ? "ButtonLeft" : "ButtonRight")));
    tour.waitUntil(
        "the claw to get there", [&] { return std::abs(pole->x() - goal) < 5; }, 5);
    tour.release();
    tour.tapButton("ButtonDrop");

    tour.wait(2);
    tour.shot("grab");
    tour.pressBack(); // Refused during a drop.
    tour.wait(1.1f);
    tour.shot("lifted");
    tour.waitUntil("the claw to reach the chute", [&] { return pole->x() > inLayout(879, 0).x; });
    tour.wait(1.5f);
    tour.shot("chute");
}

void playClawMachine(Tour& tour)
{
    payCoins(tour, "TutupKoin");
    tour.waitFor("PanelArah");
    expectCalmHeap(tour);
    tour.shot("claw");

    grabAt(tour, static_cast<float>(tour.choose(250, 550)));
    tour.expect(prizes(tour) == 1, "a grab into the heap must bring a doll to the prize box");
    grabAt(tour, 880);
    // The count covers the whole box, so an unchanged 1 means that this grab added nothing to the
    // first one's doll.
    tour.expect(prizes(tour) == 1, "a grab beside the heap must bring nothing");
    grabAt(tour, 120);
    tour.watchResult();
}

const Registration visit({.name = "claw-machine", .attraction = 2, .stars = 1, .play = playClawMachine});

} // namespace
} // namespace fair::tour
