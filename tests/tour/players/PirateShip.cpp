/*
 * Plays the pirate ship from its queue to the result: four riders are seated, the tank is filled
 * and the lever is worked. Each stage first makes a mistake that the game must undo or ignore,
 * then does the right thing. The queue has to be played first, since it leads to the screen on
 * which the riders board.
 */
#include "tests/tour/Visit.h"
#include "tests/tour/players/Platform.h"
#include "tests/tour/players/Queues.h"

namespace fair::tour {
namespace {

/// The middle of the red knob, in the lever's picture.
constexpr Vec2 knob{116, 32};

void seatEverybody(Tour& tour)
{
    // Turns a choice of 0 or 1 into -1 or 1, the side of the mast on which boarding starts.
    const int firstSide = tour.choose(0, 1) * 2 - 1;
    const Vec2 deck = middleOf(tour.find("KoraPerahu")) - Vec2{0, 140};
    const Vec2 toFirstCart{80 * firstSide, 0};
    for (int seated = 0; seated < 4; ++seated) {
        const Ref<Node> rider = waitForRiderOnPlatform(tour);
        // Two riders fill the first cart, so the third is dropped there to show that it falls.
        // Once back on the platform, it is carried to the other cart.
        if (seated == 2) {
            tour.shot("boarding");
            tour.drag(middleOf(rider), deck + toFirstCart);
            expectFallAndReturn(tour, *rider);
        }
        const Vec2 cart = seated < 2 ? deck + toFirstCart : deck - toFirstCart;
        tour.drag(middleOf(rider), cart);
        tour.wait(1.4f);
        tour.expect(std::ssize(tour.children("KeretaIdleSamping")) == seated + 1 &&
                        distance(rider->position(), cart) < 60,
                    "the rider must sit in the cart that it was dropped on");
        // A positive scale belongs to the cart on the right, a negative one to the cart on the
        // left.
        tour.expect((rider->scale().x > 0) == (cart.x > deck.x), "the riders must face the mast");
    }
    tour.waitFor("BarBensinKosong");
    tour.wait(0.25f);
    tour.shot("empty-tank");
}

void refuel(Tour& tour)
{
    const Ref<Node> jerrycan = tour.waitFor("Dirijen");
    tour.waitUntilStill(jerrycan);
    tour.shot("jerrycan");
    const Vec2 place = jerrycan->position();
    // Let go of away from the machine, the jerrycan must be back within 0.6 seconds.
    tour.drag(place, place + Vec2{-80, 400});
    tour.wait(0.6f);
    tour.expect(distance(jerrycan->position(), place) < 1, "a jerrycan that is let go of early must go back");

    tour.drag(place, middleOf(tour.find("MesinMeteran")));
    tour.wait(2);
    tour.shot("pouring");
    tour.wait(3);
    tour.shot("full-tank");
}

/// The widest angle of the next few swings.
float swingOf(Tour& tour)
{
    const Ref<Node> ship = tour.find("KoraPerahu");
    float widest = 0;
    // The condition never holds, so the ship is watched for the full time and its widest angle on
    // either side is kept.
    tour.within(2, [&] {
        widest = std::max(widest, std::abs(ship->rotation()));
        return false;
    });
    return widest;
}

void swing(Tour& tour)
{
    tour.waitFor("IconPanah");
    tour.wait(0.3f);
    const Vec2 pivot = tour.find("MesinTuas")->worldPosition();
    tour.tap(pivot - Vec2{60, 0});
    tour.expect(swingOf(tour) == 0 && !tour.sees("TimerHabis"), "a touch below the lever must not start the ride");
    tour.waitFor("IconPanah");
    tour.shot("lever");

    // The knob is given in the picture's own coordinates, so it is converted through the lever as
    // it stands at rest.
    tour.tap(tour.find("MesinTuas")->toWorld(knob));
    tour.expect(swingOf(tour) > 0 && tour.sees("TimerHabis"), "a touch on the resting knob must start the ride");
    tour.tap(pivot + Vec2{0, 100});
    tour.expect(std::abs(swingOf(tour) - 18) < 0.1f, "the upright lever must swing the ship by 18 degrees");
    tour.drag(pivot + Vec2{0, 100}, pivot + Vec2{-200, 20});
    tour.expect(swingOf(tour) > 30, "the lever on the left must swing the ship widely");
    // The angle is signed here, so the picture shows the ship on one particular side.
    tour.waitUntil("the top of a swing", [&] { return tour.find("KoraPerahu")->rotation() > 30; });
    tour.shot("swinging");
}

void playPirateShip(Tour& tour)
{
    playPirateShipQueue(tour);
    tour.waitForScreen("SceneKoraKora3_Naik");
    seatEverybody(tour);
    refuel(tour);
    swing(tour);
    tour.watchResult();
}

const Registration visit({.name = "pirate-ship", .attraction = 11, .stars = 5, .play = playPirateShip});

} // namespace
} // namespace fair::tour
