/*
 * Plays the ring toss from payment to result, checking the rules on the way. The coins paid fix
 * how many rings there are, and that count drives the rest: one ring is thrown wild and the others
 * at boxes. The doll seen in the cupboard beforehand is what the first box hit must yield, so the
 * peek has to come before the throws.
 */
#include "library/Layout.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Booths.h"

#include <set>

namespace fair::tour {
namespace {

/// Opens the door with that number, and returns the picture of the doll behind it.
std::string peekIntoLocker(Tour& tour, int number)
{
    tour.tapButton("ButtonHadiah");
    tour.wait(1);
    const Vec2 door = middleOf(tour.find(format("Kotak%d.png", number)));
    tour.tap(door);
    tour.wait(1);
    tour.shot("cupboard");
    const std::string doll = pictureOf(tour.waitFor("Boneka", 1));

    tour.pressBack();
    tour.wait(1);
    tour.expect(!tour.sees("BGKotakSouvenir"), "the back key must close the cupboard");
    return doll;
}

/// Takes the top ring and moves the finger until the crosshair is on `mark`.
void flick(Tour& tour, Vec2 mark)
{
    const Vec2 start = inLayout(512, 90);
    // Lifting the finger first makes each new attempt begin with a fresh press.
    const auto takeRing = [&] {
        tour.release();
        tour.press(start);
    };
    tour.keepTrying("take a ring", takeRing, [&] { return tour.sees("Crosshair"); });
    // The crosshair is taken to move three times as far as the finger, from 100 above it. In
    // layout units, a mark at (512, 200) moves the finger by (0, 10) / 3, about 3 up.
    tour.slideTo(start + (mark - start - Vec2{0, 100}) / 3);
    tour.step();
    tour.shot("aim");
    tour.release();
}

void playRingToss(Tour& tour)
{
    tour.wait(2);
    tour.shot("booth");
    const int ringCount = payCoins(tour, "PanelKoin.png");
    tour.wait(0.6f);
    tour.shot("ticket");
    tour.waitFor("Pointer");
    tour.wait(1);
    tour.shot("rings");
    std::set<std::string> ringColours;
    for (const Ref<Node>& ring : tour.findAll("Gelang"))
        ringColours.insert(pictureOf(ring));
    tour.expect(std::ssize(ringColours) == ringCount, "each coin must buy a ring of another colour");

    flick(tour, inLayout(512, 200));
    tour.waitFor("Pointer", 3); // Too short to count as a throw.
    tour.wait(0.5f);

    const int number = tour.choose(1, 9);
    const std::string prize = peekIntoLocker(tour, number);

    flick(tour, inLayout(180, 500));
    tour.wait(3);
    tour.expect(!tour.sees("Boneka"), "a wild ring must win nothing");

    // The wild ring is spent, so three coins leave two throws, expecting one doll and then two.
    // The first goes to the peeked number, which keeps dolls[0] comparable with the prize.
    for (int won = 1; won < ringCount; ++won) {
        flick(tour, middleOf(tour.find(format("Kotak%d.png", won == 1 ? number : tour.choose(1, 9)))));
        tour.wait(2.5f);
        tour.shot("prize");
        const std::vector<Ref<Node>> dolls = tour.findAll("Boneka");
        tour.expect(std::ssize(dolls) == won, "a ring on a box must win one doll");
        tour.expect(pictureOf(dolls[0]) == prize, "a box must win the doll behind the door with its number");
    }
    tour.watchResult();
}

const Registration visit({.name = "ring-toss", .attraction = 3, .stars = 1, .play = playRingToss});

} // namespace
} // namespace fair::tour
