/*
 * Tests the three parts of queueing: tearing tickets, fitting a coin into its slot, and serving a
 * line of customers in order. The ticket and coin tests play real scenes and read their state from
 * the names and opacity of the pictures on the screen. The line test builds a CustomerQueue on a
 * bare layer and drives it from its own callback.
 */
#include "library/Layout.h"
#include "scenes/queues/SceneBianglala1_AntreMasukTiket.h"
#include "scenes/queues/TearingQueue.h"
#include "scenes/queues/TicketTypes.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

#include <numeric>
#include <set>

namespace fair {
namespace {

class QueuesTest : public support::GameTest {
protected:
    /// The number of the ticket whose strips are in sight, or 0.
    int openTicket()
    {
        int number = 0;
        director().runningScene()->forEachInTree([&](Node& node) {
            const auto* sprite = dynamic_cast<Sprite*>(&node);
            // "Tiket" has five letters, so the number is the single digit at index 5: "Tiket3A"
            // gives 3.
            if (sprite && sprite->isShown() && sprite->opacity() > 0 && sprite->pictureName().starts_with("Tiket"))
                number = sprite->pictureName()[5] - '0';
        });
        return number;
    }

    /// The letters of the strips in sight, in the order in which they are drawn.
    static std::string stripLetters()
    {
        std::string letters;
        for (const Sprite* piece : spritesOf("Tiket")) {
            const std::string& name = piece->pictureName();
            // The letter follows the digit, so "Tiket3B" adds B. Pictures with "Utuh" in their
            // name are no strips and are left out.
            if (piece->opacity() > 0 && name.starts_with("Tiket") && name.find("Utuh") == std::string::npos)
                letters += name[6];
        }
        return letters;
    }

    // Needs at least one point. Each point gets two moves, 3 to the right and 3 to the left, with
    // a step after each so that the game sees them as separate movements. Four points make eight
    // moves, and the wait at the end lets the result of the stroke settle.
    void stroke(std::span<const Vec2> points)
    {
        director().input().pressTouch(inLayout(points.front()));
        step();
        for (const Vec2 point : points)
            for (const int wobble : {3, -3}) {
                director().input().moveTouch(inLayout(point) + Vec2{wobble, 0});
                step();
            }
        director().input().releaseTouch(inLayout(points.back()));
        wait(1.2f);
    }

    /// The emitters of big stars on stage.
    static std::vector<ParticleSystem*> starBursts()
    {
        std::vector<ParticleSystem*> found;
        director().runningScene()->forEachInTree([&](Node& node) {
            auto* burst = dynamic_cast<ParticleSystem*>(&node);
            if (burst && burst->picture().name.find("BintangBesar") != std::string::npos)
                found.push_back(burst);
        });
        return found;
    }
};

TEST_F(QueuesTest, EachTicketComesApartOnlyWhenEveryLineIsTornInOneStroke)
{
    std::set<int> torn;
    // The ticket is drawn at random, so seeds are tried until each type has come up, 99 at most.
    // Odd and even seeds take turns between two scenes, and a type already torn is skipped.
    for (unsigned seed = 1; seed < 100 && torn.size() < tickets::typeCount; ++seed) {
        seedRandom(seed);
        show(seed % 2 ? SceneKoraKora1_Antremasuk::scene() : SceneRumahHantu1_Antremasuk::scene());
        wait(7);
        const int number = openTicket();
        ASSERT_NE(number, 0);
        if (!torn.insert(number).second)
            continue;
        SCOPED_TRACE(number);

        const auto& lines = tickets::type(number).lines;
        EXPECT_EQ(stripLetters(), lines.size() == 1 ? "AB" : "ABC");
        // Each line is first torn in two strokes, its first four points and then the rest.
        // Together they cover it, yet they must not count.
        for (const tickets::TearLine& line : lines) {
            stroke(std::span(line.points).first(4));
            stroke(std::span(line.points).subspan(4));
        }
        // The lines are then torn from last to first. The ticket must still be open before each
        // whole stroke, which also proves that the halves above did nothing.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            EXPECT_EQ(openTicket(), number);
            stroke(line->points);
        }
        EXPECT_EQ(openTicket(), 0);
    }
    EXPECT_EQ(torn.size(), tickets::typeCount);
}

TEST_F(QueuesTest, ACoinThatFitsItsSlotBurstsIntoTheStarsOfEverythingDoneRight)
{
    show(SceneBianglala1_AntreMasukTiket::scene());
    wait(8);
    const Sprite* outline = spritesOf("PanelKoin").at(0);
    // Cuts the name from "Koin" on and puts a slash before it: "PanelKoin2.png" becomes
    // "/Koin2.png". The slash keeps the outline itself from matching, as its file name has "Panel"
    // in front.
    const std::string coinName = '/' + outline->pictureName().substr(outline->pictureName().find("Koin"));
    const auto coins = spritesOf(coinName);
    ASSERT_EQ(coins.size(), 1u) << coinName;
    ASSERT_THAT(starBursts(), testing::IsEmpty());

    // World positions, because the coin and its outline may have different parents.
    drag(coins[0]->worldPosition(), outline->worldPosition());
    wait(0.3f);
    const auto bursts = starBursts();
    ASSERT_EQ(bursts.size(), 1u);
    // A hundred a second, where the flower preset alone gives fewer.
    EXPECT_EQ(bursts[0]->rate(), 100);
}

TEST_F(QueuesTest, ALongLineKeepsItsOrderHoweverQuicklyItIsServed)
{
    constexpr int customerCount = 7;
    std::vector<int> served;
    // Optional, so that the callback can refer to the queue that is only built by emplace below.
    std::optional<CustomerQueue> queue;
    const CustomerQueue::Plan plan{.entry = {-150, 145},
                                   .scale = 1,
                                   .walkBase = 155,
                                   .counterSpot = 600,
                                   .waitingSpot = 400,
                                   .redispatchGap = 1.5f};
    queue.emplace(*layer.get(), plan, [&] {
        served.push_back(queue->current());
        queue->markServed();
        // The quickest that a scan and the walk away can be.
        layer->after(5, [&] {
            // After the last customer nobody is left to call, and the child looked up below would
            // not be the next one.
            if (queue->isLast())
                return;
            // Customers are the layer's children in the order of the line, so number 2 is followed
            // by child 3. That one must already stand at the waiting spot when it is called.
            const Node* next = layer->children().at(queue->current() + 1);
            EXPECT_FLOAT_EQ(next->x(), inLayout(400, 0).x) << "after customer " << queue->current();
            queue->callNext();
        });
    });
    queue->lineUp(customerCount);
    queue->start();
    // Six calls at 5 s each take 30 s, and the rest is for walking.
    wait(70);

    std::vector<int> inOrder(customerCount);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    // Comparing with 0 to 6 catches a customer who is skipped or served twice as well as a wrong
    // order.
    EXPECT_EQ(served, inOrder);
}

} // namespace
} // namespace fair
