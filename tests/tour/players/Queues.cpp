/*
 * Serves the queues in front of the attractions, with a scanner, with coins or by tearing tickets.
 * playQueue holds what they share: it waits for a waving customer, lets the given function do the
 * task, and repeats until the screen changes. Meanwhile it notes who was served, and afterwards
 * compares them with the riders in CustomVar::ANTRIAN_PELANGGAN. The functions at the end describe
 * each queue by its screen, its task and its numbers.
 */
#include "tests/tour/players/Queues.h"

#include "library/CustomVar.h"
#include "library/Layout.h"

#include <algorithm>
#include <set>

namespace fair::tour {
namespace {

struct Queue {
    const char* screen;
    /// The picture by which a customer's task shows that it is open.
    const char* task;
    int fewest;
    int most;
    // Zero asks for no riders beyond the customers who were served.
    int leastRiders = 0;
    // Set where the riders are listed in the reverse order of serving.
    bool lastFirst = false;
};

/// Calls `serve` for each customer until the screen changes, and checks the riders that the queue leaves.
void playQueue(Tour& tour, const Queue& queue, const std::function<void(bool first)>& serve)
{
    tour.waitForScreen(queue.screen);
    const auto isOver = [&] { return tour.screen() != queue.screen; };
    std::vector<std::string> served;
    for (;;) {
        tour.waitUntil("the next customer", [&] { return isOver() || !tour.children("Dadah").empty(); });
        if (isOver())
            break;
        // The figure is known by its data name, which is compared with the riders at the end. The
        // cast throws if the waving child is not a Skeleton.
        served.push_back(dynamic_cast<Skeleton&>(*tour.children("Dadah").at(0).get()).dataName());
        tour.wait(0.5f);
        if (served.size() == 2)
            tour.shot("queue");
        tour.waitFor(queue.task);
        tour.wait(1);
        serve(served.size() == 1);
        // Without this the next round could begin while the present task is still open.
        tour.waitUntil("the customer's task to close", [&] { return !tour.sees(queue.task); });
        if (served.size() == 1) {
            tour.wait(1.9f);
            tour.shot("passing");
        }
    }

    const std::vector<int>& riders = CustomVar::ANTRIAN_PELANGGAN;
    const int count = static_cast<int>(served.size());
    tour.expect(count >= queue.fewest && count <= queue.most, "the queue must have its number of customers");
    // Four customers with a least of 6 must leave 6 riders. The set drops duplicates, so an equal
    // size means that all are different.
    tour.expect(std::ssize(riders) == std::max(count, queue.leastRiders) &&
                    std::set(riders.begin(), riders.end()).size() == riders.size(),
                "the queue must leave enough riders, all different");
    // If A, B and C were served in that order, the riders must begin with C, B and A.
    if (queue.lastFirst)
        std::ranges::reverse(served);
    for (int i = 0; i < count; ++i)
        tour.expect(CustomVar::pathKarakter[riders[i]] == served[i], "the first riders must be the customers");
}

// The scanner queues

void scan(Tour& tour, bool clumsily)
{
    const Ref<Node> scanner = tour.find("Scanner.png");
    const Vec2 rest = middleOf(scanner);
    const Vec2 onTicket = middleOf(tour.find("Tiket")) + Vec2{290, -100};
    if (clumsily)
        tour.shot("scanner");
    tour.press(rest);
    tour.slideTo(onTicket);
    if (clumsily) {
        tour.wait(1.2f);
        tour.waitFor("ScannerSinar");
        tour.shot("scanning");
        // The scanner has been on the ticket for 1.2 seconds and gets another 1.5 after the break.
        // It must still be there, which shows that the two spells are not added up.
        tour.slideTo(rest);
        tour.wait(1.5f);
        tour.slideTo(onTicket);
        tour.wait(1.5f);
        tour.expect(tour.sees("Scanner.png"), "a scan that loses the ticket must start again");
        // The scan runs on without the finger.
        tour.release();
    }
    tour.waitUntil(
        "the scan to end", [&] { return !tour.sees("Scanner.png"); }, 2.5f);
    // A plain scan keeps the finger down to the end, whereas the clumsy one has let go already.
    if (!clumsily)
        tour.release();
}

void mendTicket(Tour& tour)
{
    tour.wait(1);
    const Ref<Node> board = tour.find("PanelPuzzle");
    for (int placed = 0; placed < 9; ++placed) {
        std::vector<Ref<Node>> loose = tour.findAll("PuzzlePotongan");
        // Pieces that lie on the board are placed. With 7 of them placed, only 2 can still be on
        // offer.
        std::erase_if(loose, [&](Node* piece) { return board->worldBox().contains(middleOf(piece)); });
        tour.expect(std::ssize(loose) == std::min(3, 9 - placed), "three pieces must be offered while there are any");
        const Ref<Node> piece = loose[tour.choose(0, static_cast<int>(loose.size()) - 1)];
        const Vec2 spot = middleOf(piece);
        // The size of the literal includes its closing zero, hence the -1. PuzzlePotongan4.png
        // leaves 4.png, which reads as 4 and gives index 3.
        const int index = std::stoi(pictureOf(piece).substr(std::size("PuzzlePotongan") - 1)) - 1;
        // Cells run row by row from the top left, 120 apart. Index 5 lies in the middle row, 120
        // to the right of the centre.
        const auto cell = [&](int i) { return middleOf(board) + Vec2{i % 3 - 1, 1 - i / 3} * 120; };
        if (placed == 4) {
            tour.shot("puzzle");
            // A piece of the top row goes to the bottom row, 240 too low. Any other goes one row
            // up and 50 more, 170 from its own cell.
            tour.drag(spot, cell((index + 6) % 9) + Vec2{0, index < 3 ? 0 : 50});
            tour.wait(0.7f);
            tour.expect(distance(middleOf(piece), spot) < 1, "a piece in the wrong place must go back");
        }
        tour.drag(spot, cell(index));
        tour.wait(0.7f);
    }
    tour.wait(1);
    tour.expect(tour.sees("PuzzleUtuh"), "nine pieces must make the ticket whole");
    tour.shot("mended");
}

void playScannerQueue(Tour& tour, const Queue& queue)
{
    int puzzles = 0;
    playQueue(tour, queue, [&](bool first) {
        scan(tour, first);
        // Only a torn ticket brings up the puzzle, so its absence within this time is no failure.
        if (tour.within(1.2f, [&] { return tour.sees("PanelPuzzle"); })) {
            mendTicket(tour);
            ++puzzles;
        }
    });
    tour.expect(puzzles == 1, "exactly one ticket must be torn");
}

// The Ferris wheel's gate

void matchCoins(Tour& tour, bool clumsily)
{
    const std::vector<Ref<Node>> outlines = tour.findAll("PanelKoin");
    const auto coinFor = [&](int side) {
        // A slot's picture is named like its coin with Panel in front, so cutting that off gives
        // the coin.
        return tour.find(pictureOf(outlines.at(side)).substr(std::size("Panel") - 1));
    };
    if (clumsily) {
        const Vec2 spot = middleOf(coinFor(0));
        tour.drag(spot, middleOf(outlines[1]));
        tour.wait(0.7f);
        tour.expect(distance(middleOf(coinFor(0)), spot) < 12, "a coin in the wrong slot must go back");
    }
    for (const int side : {0, 1}) {
        if (clumsily)
            tour.shot("coins");
        // Asked before each coin, so the second time it shows that one coin alone does not lift
        // the barrier.
        tour.expect(tour.find("Palang.png")->rotation() == 0, "the barrier must stay down until both coins are in");
        tour.drag(middleOf(coinFor(side)), middleOf(outlines[side]));
        tour.wait(0.9f);
    }
}

// The tearing queues

/// The ends and corners of the dotted lines, as they are drawn on tickets 1 to 6.
const std::vector<std::vector<Vec2>> dottedLines[] = {
    {{{745, 382}, {310, 382}}},
    {{{549, 535}, {549, 258}}},
    {{{353, 524}, {353, 245}}, {{671, 245}, {671, 524}}},
    {{{734, 386}, {507, 386}, {507, 245}}},
    {{{719, 504}, {305, 264}}},
    {{{290, 472}, {734, 472}}, {{734, 300}, {290, 300}}},
};

// One touch from the first point to the last. The finger is not lifted at corners, and the points
// are in layout coordinates until converted here.
void stroke(Tour& tour, const std::vector<Vec2>& points)
{
    tour.press(inLayout(points.front()));
    for (const Vec2 point : std::span(points).subspan(1))
        tour.slideTo(inLayout(point), 0.5f);
    tour.release();
}

void tearTicket(Tour& tour)
{
    const size_t stripCount = tour.findAll("Tiket").size();
    const int number = std::stoi(pictureOf(tour.find("Tiket")).substr(std::size("Tiket") - 1));
    const auto& lines = dottedLines[number - 1];

    // Two strokes that cover a line between them are not one stroke.
    std::vector<Vec2> rest = lines.front();
    // On ticket 1 the line from 745 to 310 is cut at 527.5. The first stroke ends there and the
    // second starts there, so together they cover it all.
    rest.front() = lerp(rest[0], rest[1], 0.5f);
    stroke(tour, {lines.front().front(), rest.front()});
    stroke(tour, rest);
    tour.wait(1.2f);
    tour.expect(tour.findAll("Tiket").size() == stripCount, "lifting the finger early must reset the line");

    tour.waitFor("PetunjukArahSobekan");
    tour.shot("ticket");
    for (const auto& line : lines) {
        // Each line gets its own touch. Tickets 3 and 6 have two lines and come apart only after
        // both.
        stroke(tour, line);
        tour.wait(0.3f);
        if (&line == &lines.back())
            tour.shot("torn");
        tour.wait(0.9f);
    }
    tour.expect(!tour.sees("Tiket"), "a ticket must come apart along its dotted lines");
}

} // namespace

void playCarouselQueue(Tour& tour)
{
    // Three to five customers, yet at least 6 riders.
    playScannerQueue(tour, {"SceneKomediPutar1_AntreTiket", "PanelCekTiket", 3, 5, 6});
}

void playDolphinQueue(Tour& tour)
{
    playScannerQueue(tour, {"SceneLumbaLumba1_AntreTiket", "PanelCekTiket", 5, 7});
}

void playFerrisWheelQueue(Tour& tour)
{
    // Exactly three customers, at least 6 riders, and the last one served is listed first.
    playQueue(tour, {"SceneBianglala1_AntreMasukTiket", "TiangKoin", 3, 3, 6, true},
              [&](bool first) { matchCoins(tour, first); });
}

void playPirateShipQueue(Tour& tour)
{
    // Every ticket is torn in the same way, so it does not matter whose is the first.
    playQueue(tour, {"SceneKoraKora1_Antremasuk", "Tiket", 4, 5}, [&](bool) { tearTicket(tour); });
}

void playHauntedHouseQueue(Tour& tour)
{
    playQueue(tour, {"SceneRumahHantu1_Antremasuk", "Tiket", 3, 5}, [&](bool) { tearTicket(tour); });
}

} // namespace fair::tour
