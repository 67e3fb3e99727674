/*
 * Plays the cotton candy stall from the flavour to the last bite. The shape picked in the second
 * step is handed on as a string, since the later steps look for the candy under that name, both at
 * the machine and in the customer's hand. The steps must run in this order, because each begins by
 * waiting for a node that the one before leads to.
 */
#include "tests/tour/players/CottonCandy.h"

#include "tests/tour/Visit.h"

namespace fair::tour {
namespace {

void chooseFlavour(Tour& tour)
{
    // A draw of 3, for example, waits for the cup BubukArum3.
    const Ref<Node> cup = tour.waitFor(format("BubukArum%d", tour.choose(1, 4)));
    tour.wait(1.5f);
    tour.shot("order");

    // Noted before the drag, as it serves twice: to check the cup's return and to aim the next
    // press at its foot.
    const Vec2 place = cup->position();
    tour.drag(middleOf(cup), {500, 600});
    tour.wait(0.5f);
    tour.expect(distance(cup->position(), place) < 1, "a cup that is let go of elsewhere must go back");

    // A slow tap on the very foot of the cup.
    tour.press(place + Vec2{0, 10});
    tour.wait(0.3f);
    tour.release();
    tour.wait(1.2f);
    tour.expect(cup->rotation() != 0, "the cup must tip over the machine");
    tour.shot("sugar");
}

std::string chooseShape(Tour& tour)
{
    constexpr const char* shapes[] = {"ArumBeruang", "ArumBintang", "ArumHati", "ArumIkan"};
    const std::string shape = shapes[tour.choose(0, 3)];
    // The icon's name is the shape's with a 0 added, so ArumHati is chosen by tapping ArumHati0,
    // while the caller gets the plain ArumHati.
    const Ref<Node> icon = tour.waitFor(shape + "0");
    tour.wait(1.2f);
    tour.shot("shapes");
    tour.tap(middleOf(icon));
    return shape;
}

void spinAndServe(Tour& tour, const std::string& shape)
{
    tour.waitFor("Pointer");
    tour.wait(1.5f);
    tour.shot("machine");
    tour.tap({700, 600});
    tour.expect(tour.sees("Pointer"), "a tap beside the machine must not start it");
    tour.tap(middleOf(tour.find("MesinButtonOn")));
    tour.wait(3);
    tour.shot("spinning");
    tour.wait(2.2f);
    tour.shot("candy");
    tour.tap(middleOf(tour.waitFor(shape)));
    tour.wait(2);
    tour.shot("served");
}

void eat(Tour& tour, const std::string& shape)
{
    tour.waitFor("Pointer");
    tour.wait(2);
    tour.shot("street");
    tour.expect(tour.sees(shape), "the customer must hold the candy that was made");
    const Ref<Node> customer = tour.children().at(0);
    for (int bite = 1; bite <= 3; ++bite) {
        // The wait for a Jalan child at the top of the round keeps the next tap from landing while
        // the last bite still plays.
        tour.waitUntil("the customer to walk on", [&] { return !tour.children("Jalan").empty(); });
        tour.wait(2);
        tour.tap(middleOf(customer));
        tour.wait(0.9f);
        tour.expect(!tour.children("Makan").empty(), "a tap on the customer must take a bite");
        tour.shot("bite");
        tour.tap(middleOf(customer));
    }
}

// The play function is defined further down, outside the unnamed namespace, because the header
// offers it to other files. That declaration is what lets this line name it.
const Registration visit({.name = "cotton-candy", .attraction = 0, .stars = 1, .play = playCottonCandy});

} // namespace

void playCottonCandy(Tour& tour)
{
    chooseFlavour(tour);
    const std::string shape = chooseShape(tour);
    spinAndServe(tour, shape);
    tour.waitForScreen("SceneArumManis2Makan");
    eat(tour, shape);
    tour.watchResult();
}

} // namespace fair::tour
