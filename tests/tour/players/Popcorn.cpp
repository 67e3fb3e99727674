/*
 * Makes popcorn in the machine and then sells it box by box until the result appears. pop has to
 * come first, as filling and switching on the machine leads to the stall. There sell takes a box
 * from makeBox for each sale and reads from the scene who has ordered and who is still walking in.
 */
#include "tests/tour/Visit.h"

namespace fair::tour {
namespace {

void fillPot(Tour& tour)
{
    std::array items{tour.waitFor("SendokJagungBelakang"), tour.waitFor("BotolMinyak")};
    // Either ingredient may go in first, so both orders are played over several tours.
    if (tour.choose(0, 1) == 1)
        std::swap(items[0], items[1]);
    const Vec2 home = items[0]->position();
    // Dropped beside the pot on purpose. The item must be home again before it is picked up for
    // good.
    tour.drag(middleOf(items[0]), {900, 700});
    tour.wait(0.6f);
    tour.expect(items[0]->position() == home, "what misses the pot must go home");

    // The second is taken while the first is still at work.
    for (const Node* item : items) {
        tour.drag(middleOf(item), middleOf(tour.find("MesinPanciBelakang")));
        tour.wait(0.7f);
        tour.shot("into-the-pot");
    }
}

void pop(Tour& tour)
{
    tour.waitFor("Pointer");
    tour.wait(1);
    tour.shot("machine");
    tour.tap(middleOf(tour.find("MesinPintu")));
    tour.wait(1.2f);
    tour.shot("open");
    fillPot(tour);
    tour.waitFor("Pointer");
    tour.shot("switch");
    tour.tap(middleOf(tour.find("MesinButtonOff")));
    tour.wait(3);
    tour.shot("popping");
    tour.wait(6);
    tour.shot("full");
    // About 9 seconds have passed since the switch. At 60 frames a second that is some 540 frames,
    // so one kernel a frame gives more than 500.
    tour.expect(tour.findAll("PartikelPopCorn").size() > 500, "a kernel must pop in every frame");
    tour.expect(tour.drawCalls() <= 10, "the kernels must be drawn in one batch");
}

/// Takes a box from the stack and fills it.
Ref<Node> makeBox(Tour& tour, bool clumsy)
{
    tour.keepTrying(
        "take a box", [&] { tour.tap(middleOf(tour.find("KotakPopCornSatuSak"))); },
        [&] {
            // The count is asked first, so that find has a box to find. The box is ready only when
            // it hangs from the same parent as the popcorn.
            return tour.findAll("KotakPopCorn.png").size() > 0 &&
                   tour.find("KotakPopCorn.png")->parent() == tour.find("PopCornAnget")->parent();
        });
    const Ref<Node> box = tour.find("KotakPopCorn.png");
    tour.wait(0.6f);
    if (clumsy) {
        // Popcorn dragged off without a box must not keep the box from being filled afterwards.
        tour.drag(middleOf(tour.find("PopCornAnget")), {900, 600});
        tour.wait(1);
    }
    tour.drag(middleOf(tour.find("SendokJagungBelakang")), middleOf(box));
    tour.wait(0.4f);
    if (clumsy)
        tour.shot("filling");
    tour.wait(0.5f);
    return box;
}

void sell(Tour& tour)
{
    const auto orders = [&] {
        return tour.findAll([](Node& node) {
            // An order counts once its bubble has grown to full size and holds exactly one child.
            return pictureOf(&node) == "BalonKata.png" && node.scale().x >= 1 && node.childRefs().size() == 1;
        });
    };
    const auto walkingIn = [&] {
        // A figure drawn at less than 0.9 of its height is still on its way to the counter.
        return tour.findAll([](Node& node) { return dynamic_cast<Skeleton*>(&node) && node.scale().y < 0.9f; });
    };
    bool triedTooEarly = false;
    for (int boxes = 0;
         tour.within(8, [&] { return !orders().empty() || !walkingIn().empty() || tour.sees("RodaResult1"); }) &&
         !tour.sees("RodaResult1");
         ++boxes) {
        tour.expect(boxes <= 21, "seven customers order 21 boxes at most");
        const Ref<Node> box = makeBox(tour, boxes == 0);
        // Tried once, from the second box on. The wait of up to 2 seconds comes last, so it is not
        // spent when the other conditions fail.
        if (!triedTooEarly && boxes > 0 && tour.within(2, [&] { return !walkingIn().empty(); })) {
            const Vec2 home = box->position();
            tour.wait(0.3f);
            tour.drag(middleOf(box), middleOf(tour.children().back()), 0.1f);
            tour.wait(1);
            tour.expect(distance(box->position(), home) < 1,
                        "a box for a customer who is still walking in must come back");
            triedTooEarly = true;
        }
        tour.waitUntil("an order", [&] { return !orders().empty(); });
        if (boxes < 3)
            tour.shot("box");
        // The customer stands beside the tail of the bubble.
        tour.drag(middleOf(box), orders().front()->position() - Vec2{50, 60});
        tour.wait(0.7f);
        if (boxes < 3)
            tour.shot("sold");
    }
    tour.expect(triedTooEarly, "the tour never met a customer who was walking in");
}

void play(Tour& tour)
{
    pop(tour);
    tour.waitForScreen("ScenePopCorn2_Kedai");
    tour.wait(4);
    tour.shot("stall");
    sell(tour);
    tour.watchResult();
}

const Registration visit({.name = "popcorn", .attraction = 6, .stars = 3, .play = play});

} // namespace
} // namespace fair::tour
