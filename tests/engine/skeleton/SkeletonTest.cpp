/*
 * Plays small made-up animations on a figure of two bones and one slot, and reads bone positions,
 * attachments and the order of listener calls after a known number of steps. An animation lasts a
 * second, or 60 steps, and moves its bone evenly, so the expected x follows from the step count:
 * walk gives 1 a step, back -1 from -100, and wave 10.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

/// Moves one bone steadily along x for a second.
Animation slide(const std::string& name, int bone, float from, float to)
{
    return {name, 1, {{Channel::Kind::Move, bone, false, {{0, {from}, Channel::Ease::Linear}, {1, {to}}}}}};
}

class SkeletonTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        auto data = std::make_shared<SkeletonData>();
        data->bones = {{"body"}, {"hand"}};
        data->slots = {{"shadow", 0, {{"blot"}}}};
        data->rest = {{{}, {}}, {{0}}};
        data->animations = {slide("walk", 0, 0, 60), slide("back", 0, -100, -160), slide("wave", 1, 0, 600)};
        figure = stage->add(make<Skeleton>(data));
    }

    float xOf(const char* bone) const { return figure->bone(bone)->position.x; }
    auto noting(const std::string& what)
    {
        // Keeps its own copy of the text, since the listener runs after the argument is gone.
        return [this, what] { record += what; };
    }

    Ref<Skeleton> figure;
};

TEST_F(SkeletonTest, AQueuedEntryWaitsForThePresentRoundAndTheLastOneHolds)
{
    figure->play("walk", Loop::Forever).onStart(noting("a")).onEnd(noting("b"));
    // This is one and a half rounds, so the queued entry waits until step 120. At step 150 it has
    // run for 30, from -100 to -130.
    step(90);
    figure->queue("back").onStart(noting("c")).onEnd(noting("d"));
    step(29);
    EXPECT_EQ(record, "a");
    step(31);
    EXPECT_EQ(record, "abc");
    EXPECT_NEAR(xOf("body"), -130, 0.01);
    step(200);
    EXPECT_EQ(record, "abcd");
    EXPECT_EQ(xOf("body"), -160);

    figure->setTimeScale(2);
    figure->queue("walk");
    // At double speed 15 steps cover half a second, which brings walk to 30.
    step(15);
    EXPECT_NEAR(xOf("body"), 30, 0.01);
}

TEST_F(SkeletonTest, TheUpperTrackOverlaysWhatItKeysAndClearsItself)
{
    figure->play("walk", Loop::Forever);
    figure->queue("wave", Loop::Once, 1);
    step(30);
    EXPECT_NEAR(xOf("body"), 30, 0.01);
    EXPECT_NEAR(xOf("hand"), 300, 0.01);
    // At step 75 the wave is over and its track empty, so the hand is back at rest; the walk is 15
    // steps into its second round.
    step(45);
    EXPECT_EQ(figure->animationName(1), "");
    EXPECT_EQ(xOf("hand"), 0);
    EXPECT_NEAR(xOf("body"), 15, 0.01);
}

TEST_F(SkeletonTest, OnlyAFigureInSightBlends)
{
    figure->play("back");
    EXPECT_EQ(xOf("body"), -100);
    step();
    figure->restart("walk");
    // Walk alone would stand at 3 and back near -101, so a value between -80 and -20 is a mix of
    // the two.
    step(3);
    EXPECT_LT(xOf("body"), -20);
    EXPECT_GT(xOf("body"), -80);
    step(12);
    EXPECT_NEAR(xOf("body"), 15, 0.01);
}

TEST_F(SkeletonTest, ListenersMayChangeTheTracksOrRemoveTheFigure)
{
    figure->play("walk").onEnd([&] {
        // The restart drops the queued wave, so its start is not noted. The inner listener then
        // lets go of the figure while the figure is still calling it.
        figure->restart("back").onEnd([&] {
            figure->setData(nullptr);
            figure->removeFromParent();
            figure = nullptr;
            record += "gone";
        });
    });
    figure->queue("wave").onStart(noting("discarded"));
    step(61);
    EXPECT_EQ(figure->animationName(), "back");
    step(61);
    EXPECT_EQ(record, "gone");
}

TEST_F(SkeletonTest, AnEmptiedSlotStaysEmptyUntilTheRestPose)
{
    figure->setAttachment("shadow", "");
    figure->play("walk");
    step(5);
    EXPECT_EQ(figure->attachment("shadow"), "");
    // Walk has no key for the slot, so play leaves it empty; restart goes back to the rest pose
    // first.
    figure->restart("walk");
    step();
    EXPECT_EQ(figure->attachment("shadow"), "blot");
}

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndHoldNothingUp)
{
    int missing = 0;
    const LogListener log([&](const std::string&, bool isMissing) { missing += isMissing; });
    figure->play("fly", Loop::Forever).onEnd(noting("ended"));
    figure->queue("walk");
    figure->setAttachment("hat", "");
    figure->setAttachment("shadow", "hat");
    EXPECT_FALSE(figure->bone("tail"));
    // An unknown animation ends in the next step even when it is to loop, which lets the queued
    // walk begin. The four misses are fly, the slot hat, the attachment hat and the bone tail.
    step();
    EXPECT_EQ(record, "ended");
    EXPECT_EQ(figure->animationName(), "walk");
    EXPECT_EQ(missing, 4);
}

} // namespace
} // namespace engine
