/*
 * Drives a stage step by step and checks what the scene tree, touches, scene changes and the view
 * make of it. Where events matter, callbacks append marks to one shared record and the test
 * compares the whole string, so a missing, doubled or misplaced event shows. Touches and scene
 * requests take effect in a later step, not at the call, so the number of steps between calls is
 * part of the test.
 */
#include "engine/scene/Menu.h"
#include "tests/engine/StageTest.h"

#include <thread>

namespace engine {
namespace {

Node* box(Size size)
{
    Node* node = make<Node>();
    node->setSize(size);
    return node;
}

/// Takes every touch and writes down what it is told.
class Listener : public Layer {
public:
    explicit Listener(std::string& record) : record_(record) {}

    // The append leaves the string non-empty, so the answer is true and the touch is taken.
    bool touchBegan(const Touch&) override { return !(record_ += "[").empty(); }
    void touchMoved(const Touch& touch) override { record_ += std::to_string(static_cast<int>(touch.location.x)); }
    void touchEnded(const Touch&) override { record_ += "]"; }

private:
    std::string& record_;
};

class SceneTest : public StageTest {
protected:
    void tap(Vec2 down, Vec2 up)
    {
        input.pressTouch(down);
        input.releaseTouch(up);
        step();
    }

    Input& input = director().input();
};

TEST_F(SceneTest, ChildrenCountFromTheCornerAndLayersZoomAboutTheirCentre)
{
    Layer* layer = stage->add(make<Layer>(), {.scale = 2});
    // The child sits at the box's corner, (-50, -20) from its centre. A quarter turn clockwise
    // makes that (-20, 50) and the layer's doubling (-40, 100), hence (643, 484).
    Node* parent = layer->add(box({100, 40}), {.at = Vec2{683, 384}, .rotation = 90, .anchor = Vec2{0.5f, 0.5f}});
    EXPECT_LT(distance(parent->add(make<Node>())->worldPosition(), {643, 484}), 0.01);
    EXPECT_NEAR(parent->boundingBox().width, 40, 0.01);
    EXPECT_NEAR(parent->worldBox().height, 200, 0.01);
}

TEST_F(SceneTest, TreeOrderFollowsZThenAddingAndAChangeOfZAddsAgain)
{
    stage->setName("P");
    Node* a = stage->add(make<Node>(), {.z = 1, .name = "a"});
    stage->add(make<Node>(), {.name = "b"});
    stage->add(make<Node>(), {.z = -1, .name = "c"});
    stage->add(make<Node>(), {.name = "d"});
    // Back at 0, a comes after d although it was added first; c, below 0, comes before its parent.
    a->setZ(0);
    stage->forEachInTree([&](Node& node) { record += node.name(); });
    EXPECT_EQ(record, "cPbda");
}

TEST_F(SceneTest, MenuComesBeforeItsLayerAndFiresOnReleaseInside)
{
    Menu* menu = stage->add(make<Listener>(record))->add(make<Menu>());
    Button* button = menu->add(make<Button>(box({100, 100}), nullptr, nullptr, [&](Node*) { record += "!"; }));
    tap({10, 10}, {10, 10});
    // Pressed on the button but let go outside it: nothing fires, and the listener hears nothing,
    // since the menu has taken the touch.
    tap({10, 10}, {90, 10});
    tap({90, 10}, {10, 10});
    EXPECT_EQ(record, "![]");

    const std::function<void(bool)> switches[] = {
        [&](bool on) { menu->setEnabled(on); }, [&](bool on) { button->setEnabled(on); },
        [&](bool on) { menu->setVisible(on); }, [&](bool on) { button->setScale(on ? 1 : 0); }};
    for (const auto& turn : switches) {
        record.clear();
        turn(false);
        tap({0, 0}, {0, 0});
        turn(true);
        EXPECT_EQ(record, "[]");
    }
}

TEST_F(SceneTest, OneMoveArrivesAStepAndACancelledTouchEndsAsARelease)
{
    stage->add(make<Listener>(record));
    input.pressTouch({});
    input.moveTouch({1, 0});
    input.moveTouch({2, 0});
    input.cancelTouch();
    // The second touch begins in the same step as the first one ends, but its move to 3 is held
    // over.
    input.pressTouch({});
    input.moveTouch({3, 0});
    step();
    EXPECT_EQ(record, "[2][");
    step();
    director().pushScene(make<Scene>());
    step();
    EXPECT_EQ(record, "[2][3]");
}

TEST_F(SceneTest, CoveredSceneIsPausedAndKeepsItsActions)
{
    stage->run(sequence(delay(0.1f), note("done")));
    director().pushScene(make<Scene>());
    step(10);
    director().pushScene(make<Scene>());
    step(10);
    EXPECT_EQ(record, "");
    director().popToRootScene();
    // The delay of 0.1 s is six steps of a sixtieth, so none of the twenty covered steps has
    // counted.
    step(6);
    EXPECT_EQ(record, "done");
}

TEST_F(SceneTest, LastRequestWinsAndPopThenReplaceGoesStraightToTheNewScene)
{
    director().pushScene(make<Scene>());
    step();
    stage->run(note("uncovered"));
    Scene* winner = make<Scene>();
    director().popScene();
    // The pop takes away the pushed scene and the replacement takes the stage's place. That leaves
    // the winner alone, so one more pop ends the director.
    director().replaceScene(make<Scene>());
    director().replaceScene(winner);
    EXPECT_NE(director().runningScene(), winner);
    step();
    EXPECT_EQ(director().runningScene(), winner);
    EXPECT_EQ(record, "");

    director().popScene();
    step();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(SceneTest, FadeGoesThroughBlackAndDeliversNoInput)
{
    Scene* next = make<Scene>();
    next->add(make<Listener>(record));
    director().replaceScene(next, Transition::fade(1));
    // The fade lasts 60 steps. The tap below makes the 30th, where the screen is black, and its
    // touch is lost.
    step(29);
    EXPECT_EQ(director().presentation().scenes.at(0).scene, stage);
    tap({}, {});
    EXPECT_NEAR(director().presentation().blackout, 1, 0.001);
    step(30);
    EXPECT_EQ(director().presentation().scenes.at(0).scene, next);
    EXPECT_EQ(director().presentation().blackout, 0);
    tap({}, {});
    EXPECT_EQ(record, "[]");
}

TEST_F(SceneTest, FunctionPostedFromAnotherThreadRunsInTheNextStep)
{
    std::thread([&] { director().post([&] { record += "ran"; }); }).join();
    EXPECT_EQ(record, "");
    step(2);
    EXPECT_EQ(record, "ran");
}

TEST(View, FixedHeightFollowsTheScreenAndALaterResizeAddsBars)
{
    View view;
    view.setScreenSize({2048, 1536});
    view.setDesignResolution({1366, 768}, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view.visibleSize(), Size(1024, 768));
    // The visible 1024 by 768 is kept: at 384 / 768 = 0.5 it is 512 wide, which leaves (1000 -
    // 512) / 2 = 244 on either side. Screen y runs down and design y up.
    view.setScreenSize({1000, 384});
    EXPECT_EQ(view.viewport(), Rect(244, 0, 512, 384));
    EXPECT_EQ(view.toDesign({244, 0}), Vec2(0, 768));
}

} // namespace
} // namespace engine
