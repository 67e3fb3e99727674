/*
 * Serves three customers in turn: lays the ordered skewers on the grill, coats them twice, plates
 * them, hands them over and sorts the money. The skewers found on the grill are passed as the same
 * node references through coating and serving, so each step works on the very sprites laid at the
 * start. Several steps first make a wrong move and check how the game answers it.
 */
#include "library/Layout.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Till.h"

namespace fair::tour {
namespace {

using Skewers = std::vector<Ref<Node>>;

Skewers layOnGrill(Tour& tour, std::size_t count)
{
    const Rect grill = tour.waitFor("Panggangan1")->worldBox();
    // Compares the whole file name and asks for a middle inside the grill's box, so raw skewers
    // elsewhere, such as on the pile, are not counted.
    const auto onGrill = [&] {
        return tour.findAll(
            [&](Node& node) { return pictureOf(&node) == "BBQSateMentah.png" && grill.contains(middleOf(&node)); });
    };
    const Vec2 pile = inLayout(135, 130);
    tour.drag(pile, inLayout(150, 500));
    tour.wait(0.6f);
    tour.expect(tour.findAll("BBQSateMentah").size() == 5,
                "a skewer dropped beside the grill must go back to the pile");

    // One try more than was ordered.
    for (std::size_t i = 0; i <= count; ++i) {
        // The drops land 120 and 40 units left of the grill's middle, then 40 and 120 right of it,
        // and a fifth would start over. An order of 3 makes four drops, of which one must be
        // refused.
        tour.drag(pile, grill.centre() + Vec2{80 * static_cast<int>(i % 4) - 120, 0});
        tour.wait(0.15f);
    }
    tour.expect(onGrill().size() == count, "the grill must take what was ordered and no more");
    return onGrill();
}

void coat(Tour& tour, const Skewers& skewers, const std::string& toolPicture, const std::string& coats)
{
    const Ref<Node> tool = tour.waitFor(toolPicture);
    tour.waitUntilStill(tool);
    // Taken once the tool is still; a position read while it moves would make the check for its
    // return meaningless.
    const Vec2 rest = tool->position();
    tour.shot("tool");
    tour.drag(middleOf(tool), inLayout(700, 450));
    tour.wait(0.8f);
    tour.expect(distance(tool->position(), rest) < 1, "a tool that is let go of must return to its rest");

    tour.press(middleOf(tool));
    // The tool stays under the finger from the first skewer to the last, so one press must coat
    // the whole order.
    for (const Node* skewer : skewers) {
        tour.slideTo(middleOf(skewer) + Vec2{8, 100});
        if (skewer == skewers.back())
            tour.shot("rubbing");
        tour.slideTo(middleOf(skewer) + Vec2{8, 15}, 0.8f);
    }
    tour.release();
    // Three pieces to a skewer: an order of 2 needs 6 coats in sight.
    tour.expect(tour.findAll(coats).size() == 3 * skewers.size(), "every piece must have its coat");
    tour.wait(0.4f);
    tour.shot("coated");
    tour.waitUntil("the tool to be put away", [&] { return !tour.sees(toolPicture); });
}

void serve(Tour& tour, const Skewers& skewers)
{
    tour.wait(2.2f);
    tour.shot("grilling");
    const Ref<Node> plate = tour.waitFor("PiringSaji");
    tour.waitUntilStill(plate);
    tour.drag(middleOf(skewers[0]), inLayout(200, 500));
    tour.wait(0.6f);
    // The first skewer was just dropped away from the plate. Its middle is read afresh here, so it
    // is picked up from wherever it now lies.
    for (const Node* skewer : skewers) {
        tour.drag(middleOf(skewer), middleOf(plate));
        tour.wait(0.3f);
        tour.expect(skewer->parent() == plate, "a grilled skewer must lie on the plate");
    }
    tour.shot("plate");
    tour.drag(middleOf(plate), inLayout(850, 500));
    tour.wait(0.6f);
    tour.drag(middleOf(plate), middleOf(tour.children().at(0)));
    tour.wait(1.4f);
    tour.shot("served");
}

void play(Tour& tour)
{
    for (int customer = 0; customer < 3; ++customer) {
        const Ref<Node> bubble = tour.waitFor("BalonKata");
        tour.wait(0.7f);
        tour.shot("order");
        // The bubble's child count is taken as the number of skewers ordered.
        const Skewers skewers = layOnGrill(tour, bubble->childRefs().size());
        coat(tour, skewers, "KuasMentega", "OlesMentega");
        coat(tour, skewers, "SaosBBQ.png", "OlesBBQ");
        serve(tour, skewers);
        tour.waitUntilStill(tour.waitFor("LaciBuka"));
        tour.wait(0.6f);
        sortMoney(tour, inLayout(512, 278));
    }
    tour.watchResult();
}

const Registration visit({.name = "barbecue", .attraction = 1, .stars = 5, .play = play});

} // namespace
} // namespace fair::tour
