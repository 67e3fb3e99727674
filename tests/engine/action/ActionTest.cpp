/*
 * Runs actions on a node one director step at a time and checks where the node ends up, which
 * notes were recorded and how many objects are left. The expected values rest on sixty steps to a
 * second, so that an action of two seconds ends at step 120. Notes are appended to one string,
 * whose letters therefore show both the order and the number of the calls.
 */
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

class ActionTest : public StageTest {
protected:
    // The base class's stage is constructed before this member, so it can already take the node
    // here, ahead of SetUp.
    Node* node = stage->add(make<Node>());
};

TEST_F(ActionTest, EveryEaseIsSmoothAndEndsExactlyOnItsTarget)
{
    const std::vector<std::function<Action(Action)>> eases{sineIn,
                                                           sineOut,
                                                           sineInOut,
                                                           backIn,
                                                           backOut,
                                                           backInOut,
                                                           bounceOut,
                                                           bounceInOut,
                                                           exponentialOut,
                                                           [](Action action) { return elasticOut(action); },
                                                           [](Action action) { return sineIn(bounceOut(action)); }};
    for (const auto& ease : eases) {
        // The ease before left the node on the target, so it is put back to the same start.
        stage->add(node, {.at = Vec2{0.1f, 0}, .scale = 0.3f, .opacity = 10});
        node->run(ease(spawn(moveTo(2, {100.7f, 3}), scaleTo(2, 0.7f), fadeIn(2))));
        for (int i = 0; i < 120; ++i) {
            // Values from before the step, to catch a jump within it: an opacity that wrapped from
            // 255 to 0 would differ by 255, far beyond the 40 allowed.
            const float x = node->x();
            const int opacity = node->opacity();
            step();
            ASSERT_NEAR(node->x(), x, 15);
            ASSERT_NEAR(node->opacity(), opacity, 40) << "an overshoot must not wrap round";
        }
        // Compared exactly, since an ease that stops at 100.69 would leave the node beside its
        // target for good.
        EXPECT_EQ(node->position(), Vec2(100.7f, 3));
        EXPECT_EQ(node->scale(), Vec2(0.7f, 0.7f));
        EXPECT_EQ(node->opacity(), 255);
        EXPECT_EQ(node->actionCount(), 0);
    }
}

TEST_F(ActionTest, MovesAddUpWithEachOtherAndWithPositionsSetByHand)
{
    node->run(moveBy(1, {100, 0}));
    node->run(jumpBy(1, {0, 20}, 50));
    step(30);
    // Halfway, the move has given 50 across; the jump has given half of its 20 and its full height
    // of 50, which makes 60.
    EXPECT_LT(distance(node->position(), {50, 60}), 0.01);
    node->shift({7, 0});
    step(30);
    // The shift by hand survives: 100 + 7 across, and the jump is back down on its own offset of
    // 20.
    EXPECT_LT(distance(node->position(), {107, 20}), 0.01);
}

TEST_F(ActionTest, RotateToTakesTheShorterWayAndBlinkRestoresVisibility)
{
    node->setRotation(350);
    node->run(spawn(rotateTo(1, 10), blink(1, 3)));
    step(25);
    // The shorter way from 350 to 10 is 20 degrees forward. After 25 of 60 steps that is 350 +
    // 8.33 = 358.33, or -1.67. Three blinks take 20 steps each, so the second one is 5 steps old
    // and still hides the node.
    EXPECT_NEAR(std::remainder(node->rotation(), 360), -1.67, 0.01);
    EXPECT_FALSE(node->isVisible());
    step(35);
    EXPECT_EQ(node->rotation(), 10);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, SequenceRunsEveryStepOnceAndCarriesTimeOn)
{
    node->run(sequence(note("a"), delay(0.001f), note("b"), repeat(3, sequence(delay(0.002f), note("c"))), note("d")));
    step();
    // The delays add up to 0.007 seconds, less than one step, so each must hand its unused time to
    // what follows.
    EXPECT_EQ(record, "abcccd");

    int ticks = 0;
    node->every(0.025f, [&] { ++ticks; });
    step(600);
    // Ten seconds hold 400 periods of 0.025. A period is one and a half steps: if the remainder
    // were dropped at each tick, a tick would take two steps and only 300 would come.
    EXPECT_EQ(ticks, 400);
}

TEST_F(ActionTest, EasedSequenceThatSwingsBackRunsItsCallsOnceAndTheLastAtTheEnd)
{
    node->run(elasticOut(sequence(delay(0.5f), note("a"), delay(0.5f), note("b"))));
    // The elastic curve passes its end early and swings back across it, so the sequence is driven
    // over its calls more than once. The first must not repeat, and the last must wait for the
    // real end at step 60.
    step(59);
    EXPECT_EQ(record, "a");
    step();
    EXPECT_EQ(record, "ab");
}

TEST_F(ActionTest, EndlessActionThatTakesNoTimeRunsOnceAStep)
{
    node->run(forever(note("x")));
    step(3);
    EXPECT_EQ(record, "xxx");
}

TEST_F(ActionTest, CallbackMayStopItsOwnSequenceAndStartAnother)
{
    node->run(sequence(call([&] {
                           // This destroys the sequence while its own call is still running, so
                           // the action must survive until the callback returns, and "old" must
                           // not follow.
                           node->stopAllActions();
                           node->run(note("new"));
                       }),
                       note("old")));
    step(2);
    EXPECT_EQ(record, "new");
}

TEST_F(ActionTest, RemovedNodeEndsItsActionsAndIsReleasedEvenWhenTheyHoldIt)
{
    Node* child = node->add(make<Node>());
    // The action holds the parent of the node that runs it, which makes a ring of references.
    // Unless removal drops the actions, neither node would ever be released.
    child->run(forever(delay(1), call([held = Ref(node)] {})));
    child->run(note("child"));
    node->run(sequence(removeSelf(), note("after")));
    const int before = Object::liveCount();
    step();
    // The parent's removal comes before the child's turn, so the child's note does not run either.
    EXPECT_EQ(record, "");
    // The two objects gone are the node and its child.
    EXPECT_EQ(Object::liveCount(), before - 2);
}

TEST_F(ActionTest, NodeMovedToAnotherParentKeepsItsActions)
{
    node->run(sequence(delay(0.1f), note("done")));
    step(3);
    // The delay is six steps long, three before the move and three after: a delay that started
    // afresh would not be over in time.
    stage->add(make<Node>())->add(node);
    step(3);
    EXPECT_EQ(record, "done");
}

} // namespace
} // namespace engine
