/*
 * Plays the ferris wheel from the queue through the boarding to the ride. Gondolas are told apart
 * by the picture of their doors and by where these stand, since the wheel keeps carrying them
 * along. Boarding checks the counter around every rider, and the ride measures the wheel's
 * rotation to see what the lever does.
 */
#include "library/Layout.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Platform.h"
#include "tests/tour/players/Queues.h"

namespace fair::tour {
namespace {

/// A left door that has just swung open, and so will stay open for the time of a drag.
Ref<Node> waitForOpenDoor(Tour& tour)
{
    // The search keeps to doors more than 100 units right of the hub. A horizontal scale of -1, a
    // mirrored picture, marks the left door of a pair.
    const float hub = tour.find("BianglalaRangka")->x();
    const auto openDoors = [&] {
        return tour.findAll([hub](Node& node) {
            return pictureOf(&node).starts_with("BianglalaPintu") && node.scale().x == -1 && node.x() > hub + 100;
        });
    };
    tour.waitUntil(
        "a gondola to open", [&] { return !openDoors().empty(); }, 40);
    return openDoors().back();
}

void expectCount(Tour& tour, int seated)
{
    // The label's whole text must match, such as 2/6 for two riders seated.
    const std::string count = format("%d/6", seated);
    const auto showsCount = [&](Node& node) {
        const auto* label = dynamic_cast<Label*>(&node);
        return label && label->text() == count;
    };
    tour.expect(!tour.findAll(showsCount).empty(), "the counter must read " + count);
}

void dropOnClosedGondola(Tour& tour, Node& rider)
{
    // The rider is picked up before the wait, so it already hangs from the finger when a gondola
    // enters the strip between 280 and 330 and can be moved there at once.
    tour.press(middleOf(&rider));
    // Left of the platform every gondola has shut its doors.
    const auto leaving = [&] {
        return tour.findAll([&](Node& node) {
            return pictureOf(&node).starts_with("BianglalaPintu") && node.x() < inLayout(330, 0).x &&
                   node.x() > inLayout(280, 0).x;
        });
    };
    tour.waitUntil("a gondola to pass", [&] { return !leaving().empty(); });
    tour.slideTo(middleOf(leaving().front()));
    tour.shot("dangling");
    tour.release();
    expectFallAndReturn(tour, rider);
}

void boardEverybody(Tour& tour)
{
    for (int seated = 0; seated < 6; ++seated) {
        const Ref<Node> rider = waitForRiderOnPlatform(tour);
        // The same rider is boarded right afterwards, so the failed drop must have put it back on
        // the platform first.
        if (seated == 0)
            dropOnClosedGondola(tour, *rider);
        expectCount(tour, seated);
        // Looked up as late as possible: the drag aims at the place where the door is now, and the
        // wheel moves on.
        const Ref<Node> door = waitForOpenDoor(tour);
        if (seated == 1)
            tour.shot("open-doors");
        tour.drag(middleOf(rider), door->position());
        tour.wait(0.5f);
        expectCount(tour, seated + 1);
        if (seated == 2)
            tour.shot("seated");
    }
    tour.wait(2.5f);
    tour.shot("all-aboard");
}

void expectSpeed(Tour& tour, float degreesPerSecond)
{
    const Ref<Node> wheel = tour.find("BianglalaRangka");
    const float before = wheel->rotation();
    tour.wait(1);
    // Takes the plain difference of two readings a second apart, so it relies on the rotation
    // running on past a full turn without wrapping. For 20 degrees, a change between 19 and 21
    // passes.
    tour.expect(std::abs(wheel->rotation() - before - degreesPerSecond) < 1,
                format("the wheel must turn %g degrees a second", degreesPerSecond));
}

void drive(Tour& tour)
{
    const Ref<Node> lever = tour.waitFor("TuasKecepatan");
    const Vec2 start = middleOf(lever);
    tour.wait(1);
    // This swipe starts from a fixed point and not from the lever, and the wheel must be turning
    // at 20 degrees a second after it.
    tour.drag({400, 300}, {300, 300});
    expectSpeed(tour, 20);
    tour.shot("night");

    tour.drag(start, start - Vec2{60, 0});
    expectSpeed(tour, 90);
    tour.expect(!tour.sees("Pointer"), "the hint must go once the lever has moved");

    // Pulls 300 units to the left, about twice as far as the lever goes. From a start at 500 it
    // must end between 350 and 355.
    tour.drag(middleOf(lever), start - Vec2{300, 0}, 2);
    tour.expect(lever->x() > start.x - 150 && lever->x() < start.x - 145, "the lever must halt at its stop");
    tour.wait(1.9f);
    tour.shot("full-speed");
}

void playFerrisWheel(Tour& tour)
{
    playFerrisWheelQueue(tour);
    tour.waitForScreen("SceneBianglala3_MasukKeranjang");
    boardEverybody(tour);
    tour.waitForScreen("SceneBianglala4_PutarBianglala");
    drive(tour);
    tour.watchResult();
}

const Registration visit({.name = "ferris-wheel", .attraction = 5, .stars = 2, .play = playFerrisWheel});

} // namespace
} // namespace fair::tour
