/*
 * Plays the dolphin show: the queue, the fishing from the jetty, then the feeding. The names
 * returned by `catchFish` tie the two screens together, for the show must hold the same fish in
 * the same order, and their number sets how many rounds `feedDolphin` plays.
 */
#include "library/CustomVar.h"
#include "library/Layout.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Queues.h"

namespace fair::tour {
namespace {

/// Taps fish after fish, and returns the names of those that were seen to drop into the bucket.
std::vector<std::string> catchFish(Tour& tour, std::size_t wanted)
{
    const Rect bucket = tour.waitFor("Ember")->worldBox();
    // Leaves 60 units free at either side of the window, so that fish near the edges are not
    // tapped.
    const Rect water{60, 0, GlobalVar::winSize.x - 120, 320};
    const auto fishWhere = [&](auto matches) {
        return tour.findAll([&](Node& node) { return node.name().starts_with("Ikan") && matches(node); });
    };
    const auto swimming = [&] { return fishWhere([&](Node& fish) { return water.contains(fish.position()); }); };
    // A fish on the hook is known by its rotation, which is zero as long as it swims freely.
    const auto hooked = [&] { return fishWhere([](Node& fish) { return fish.rotation() != 0; }); };

    std::vector<std::string> caught;
    // Ten casts are the limit, so fewer fish than wanted may come back. The caller therefore goes
    // on with the size of the list and not with the number it asked for.
    for (int casts = 0; caught.size() < wanted && casts < 10; ++casts) {
        tour.waitUntil("a fish", [&] { return !swimming().empty(); });
        tour.tap(swimming().back()->position());
        tour.waitUntil(
            "the fish to bite", [&] { return !hooked().empty(); }, 1);
        const Ref<Node> fish = hooked().front();
        tour.wait(0.15f);
        if (casts < 2)
            tour.shot("hooked");
        // The fish vanishes whether it is landed or lost. Only the place where it vanished, inside
        // the bucket or not, tells the two apart.
        tour.waitUntil(
            "the fish to be landed or lost", [&] { return !fish->isVisible(); }, 4);
        if (bucket.contains(fish->position()))
            caught.push_back(fish->name());
    }
    tour.wait(0.2f);
    tour.shot("caught");
    return caught;
}

void feedDolphin(Tour& tour, std::size_t fishCount)
{
    tour.wait(2.6f);
    tour.shot("pool");
    const Ref<Node> top = tour.find("Ikan");
    const Vec2 home = top->position();
    tour.drag(home, inLayout(500, 250));
    tour.wait(1.3f);
    tour.expect(top->position() == home, "a fish that is let go of low down must return to its place");

    // Three fish give the rounds 3, 2 and 1: thrown from the fish itself, from the foot of the
    // bucket, and from the fish again. Each round makes two drags, yet the count at the top of the
    // next one must have dropped by exactly one.
    for (; fishCount > 0; --fishCount) {
        tour.expect(tour.findAll("Ikan").size() == fishCount, "the bucket must hold the fish not yet thrown");
        // The foot of the bucket gives a fish as well as the fish itself does.
        tour.drag(fishCount % 2 == 0 ? inLayout(908, 40) : middleOf(tour.find("Ikan")), inLayout(760, 345));
        tour.wait(0.4f);
        tour.shot("leap");
        tour.wait(0.4f);
        tour.shot("trick");
        tour.drag(inLayout(908, 150), inLayout(760, 500));
        tour.wait(3);
    }
}

void playDolphinShow(Tour& tour)
{
    playDolphinQueue(tour);
    tour.waitForScreen("SceneLumbaLumba4_MancingIkan");
    tour.wait(5);
    tour.shot("jetty");
    const std::vector<std::string> caught = catchFish(tour, tour.choose(2, 4));
    tour.waitForScreen("SceneLumbaLumba5_Atraksi", 65);
    tour.expect(CustomVar::listIkan == caught, "the show must get the fish that were caught, in their order");
    feedDolphin(tour, caught.size());
    tour.watchResult();
}

const Registration visit({.name = "dolphin-show", .attraction = 10, .stars = 5, .play = playDolphinShow});

} // namespace
} // namespace fair::tour
