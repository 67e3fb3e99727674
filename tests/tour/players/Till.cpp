/*
 * Sorts a customer's money into the till by dragging piece after piece from the heap, after one
 * deliberate mistake. What is left is found by screen height alone, so progress is measured by
 * counting the pieces still above the till.
 */
#include "tests/tour/players/Till.h"

#include <map>

namespace fair::tour {
namespace {

/// Where the till's picture shows each kind of money.
const std::map<std::string, Vec2> compartments = {
    {"UangKoin1.png", {-185, 77}},     {"UangKoin5.png", {0, 77}},     {"UangKoin10.png", {185, 77}},
    {"UangKertas15.png", {-205, -77}}, {"UangKertas20.png", {0, -77}}, {"UangKertas50.png", {205, -77}},
};

/// Presses on the heap, and returns the piece that comes with the finger.
Ref<Node> takePiece(Tour& tour, const Node* aimedAt, Vec2 middle)
{
    const Vec2 aside = middle + Vec2{-400, 220};
    tour.press(middleOf(aimedAt));
    tour.slideTo(aside, 0.2f);
    // Pieces may overlap, so the one under the finger is looked up instead of assuming it is the
    // one aimed at.
    const auto held = tour.findAll(
        [&](Node& node) { return pictureOf(&node).starts_with("Uang") && node.worldBox().contains(aside); });
    tour.expect(held.size() == 1, "one piece of money must follow the finger");
    return held.front();
}

} // namespace

void sortMoney(Tour& tour, Vec2 middle)
{
    const auto onCounter = [&] {
        return tour.findAll(
            [&](Node& node) { return pictureOf(&node).starts_with("Uang") && middleOf(&node).y > middle.y + 170; });
    };
    const std::size_t count = onCounter().size();
    tour.expect(count >= 3 && count <= 7, "a customer pays with three to seven pieces");
    tour.shot("money");

    const Vec2 right = compartments.at(pictureOf(takePiece(tour, onCounter().back(), middle)));
    // Mirrors the target in both directions, so the row is always wrong: a piece for (-185, 77)
    // goes to (200, -77), over the compartment at (205, -77).
    tour.slideTo(middle + Vec2{right.x > 0 ? -200 : 200, -right.y});
    tour.release();
    tour.wait(0.5f);
    tour.expect(onCounter().size() == count, "money in a wrong compartment must come back");

    for (std::size_t left = count; left > 0; --left) {
        // Also confirms the previous drop: with four pieces, the counts seen are 4, 3, 2 and 1.
        tour.expect(onCounter().size() == left, "money in its own compartment must stay there");
        tour.slideTo(middle + compartments.at(pictureOf(takePiece(tour, onCounter().back(), middle))));
        tour.release();
        tour.wait(0.4f);
        if (left == 1)
            tour.shot("sorted");
        tour.wait(0.4f);
    }
}

} // namespace fair::tour
