/*
 * Checks the small helpers for language, labels, nodes and shuffling, and the loading of pictures
 * and models from the unpacked resources. Most tests run in a launched game; two of them quit and
 * launch it again to see what the store keeps or how another kind of device loads. A recurring
 * check is that a node looks the same in world coordinates after a helper has changed its anchor
 * or parent. Loading is also tested with names that do not exist, which must give an empty node
 * and not a null one.
 */
#include "library/Layout.h"
#include "library/TolmiRes.h"

#include "engine/nodes/Sprite3D.h"
#include "engine/platform/Store.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

#include <set>

namespace fair {
namespace {

using testing::HasSubstr;
using Helpers = support::GameTest;
using Resources = support::GameTest;

TEST_F(Helpers, TheLanguageOutlastsARestartAndPicksThePictures)
{
    EXPECT_EQ(localised("DialogExit/TextExit.png"), "DialogExit/TextExit.png");
    GlobalVar::setLanguage(GlobalVar::English);
    quit();
    // The static is set to the other language in between, so English can only come back from the
    // store.
    GlobalVar::language = GlobalVar::Indonesian;
    launch();

    // The prefix goes before the file name, not before the folder.
    EXPECT_EQ(localised("DialogExit/TextExit.png"), "DialogExit/EN_TextExit.png");
    EXPECT_EQ(localised("TitleGame.png"), "EN_TitleGame.png");
    EXPECT_EQ(GlobalVar::language, GlobalVar::English);
}

TEST_F(Helpers, NumbersArePaddedAndNeverCut)
{
    // Padding fills up to the digits asked for, and a longer number stays whole. With 5 digits the
    // label is not touched at all.
    const std::tuple<int, int, const char*> cases[] = {
        {7, 1, "7"}, {7, 3, "007"}, {123, 2, "123"}, {7, 5, "as it was"}};
    for (const auto& [value, digits, text] : cases) {
        Label* label = TolmiRes::createLabelTTF("as it was", "fonts/Tulisora.ttf", 20);
        GlobalVar::setLabelWithValue(label, value, digits);
        EXPECT_EQ(label->text(), text);
    }
}

TEST_F(Helpers, ANodeKeepsItsPlaceWithANewAnchorOrParent)
{
    Sprite* parent = layer->add(TolmiRes::createSprite("BalonKata.png"), {.at = Vec2{300, 200}});
    Sprite* star = layer->add(TolmiRes::createSprite("BintangBesar.png"), {.at = Vec2{340, 260}, .scale = 2});
    const Rect before = star->worldBox();

    // A new anchor pins another point of the picture to the position, so the position must move
    // along, by the scaled size; the scale of 2 shows whether it does.
    GlobalVar::setAnchor(star, {0, 1});
    EXPECT_EQ(star->worldBox(), before);
    // The new parent does not sit at the layer's origin, so the star's position has to be
    // converted into the parent's space.
    GlobalVar::addChildFromParent(star, parent, false);
    EXPECT_EQ(star->parent(), parent);
    EXPECT_EQ(star->worldBox(), before);
}

TEST_F(Helpers, ADecorationShowsInEveryStateOfItsButton)
{
    Button* button = layer->add(TolmiRes::createButton("ButtonBack.png"), {.at = Vec2{300, 200}});
    Sprite* badge = TolmiRes::createSprite("IconGembok.png");
    badge->setPosition({320, 230});
    GlobalVar::addChildNodeToButton(badge, button, true);

    EXPECT_EQ(badge->worldPosition(), Vec2(320, 230));
    // The button shows another picture in each state, so each one needs its own copy of the badge.
    for (Node* picture : {button->pressedPicture(), button->disabledPicture()}) {
        auto* copy = dynamic_cast<Sprite*>(picture->children().at(0));
        EXPECT_EQ(copy->pictureName(), "IconGembok.png");
        EXPECT_EQ(copy->position(), badge->position());
        // Without both, a fade or tint of the picture would not reach the badge on it.
        EXPECT_TRUE(picture->cascadesColour() && picture->cascadesOpacity());
    }
}

TEST(Shuffle, ReachesEveryOrder)
{
    std::set<std::array<int, 4>> orders;
    // A fixed seed makes the run repeatable as far as shuffle draws from std::rand.
    std::srand(1);
    for (int i = 0; i < 1000; ++i) {
        std::array values{0, 1, 2, 3};
        GlobalVar::shuffle(values);
        orders.insert(values);
    }
    // Four values have 4! = 24 orders. A thousand fair shuffles give each about 42 times, so one
    // left out means it cannot be reached.
    EXPECT_EQ(orders.size(), 24u);
    // An empty range may come with a null pointer.
    GlobalVar::shuffle(nullptr, 0);
}

TEST_F(Resources, AMissingFileGivesAnEmptyNodeAndAsksForUnpacking)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"hd_res/Gone.png", [] { EXPECT_EQ(TolmiRes::createSprite("Gone.png", true)->size(), Size()); }},
        {"hd_res/tpack/Gone", [] { TolmiRes::loadTexturePack("Gone"); }},
        {"Gone.c3b", [] { EXPECT_TRUE(TolmiRes::createSprite3D("Gone.c3b", true)->meshes().empty()); }},
    };
    for (const auto& [path, ask] : cases) {
        // Set anew for each case, since the case before has left it false.
        store().setBool("assetLoaded", true);
        ask();
        EXPECT_THAT(log.text(), HasSubstr("HILANG " + TolmiRes::respath + path + "\n"));
        // The fallback is true, so only a false that was really stored passes.
        EXPECT_FALSE(store().getBool("assetLoaded", true)) << path;
    }

    store().setBool("assetLoaded", true);
    EXPECT_EQ(TolmiRes::createButton("NoSuchFrame.png")->size(), Size());
    EXPECT_TRUE(store().getBool("assetLoaded")) << "unpacking again brings no new frames";
}

TEST_F(Resources, ALowEndDeviceShowsHalfSizePicturesAtFullSize)
{
    const auto sizes = [] {
        // Three ways to a picture: a file of its own, a frame, and a part cut from a frame.
        return std::array{TolmiRes::picture("particles/Daun.png", true).size, TolmiRes::picture("Pointer.png").size,
                          TolmiRes::getSpriteFrameWithAdditionalRect("Glow.png", {10, 10, 40, 20}).size};
    };
    const auto full = sizes();
    quit();
    launch({1366, 768}, true);

    // Shows that the small pictures are in use; otherwise equal sizes would prove nothing.
    EXPECT_THAT(TolmiRes::picture("particles/Daun.png", true).name, HasSubstr("sd_res/"));
    EXPECT_EQ(sizes(), full);
}

TEST_F(Resources, APressedButtonKeepsTheChosenPartOfItsPlace)
{
    // The point that stays, in shares of the button.
    const std::pair<int, Vec2> cases[] = {{0, {0.5, 0.5}}, {1, {0.5, 1}}, {2, {1, 1}}, {3, {1, 0.5}},
                                          {4, {1, 0}},     {5, {0.5, 0}}, {6, {0, 0}}, {7, {0, 0.5}},
                                          {8, {0, 1}},     {9, {0, 1}},   {-1, {0, 1}}};
    for (const auto& [alignType, share] : cases) {
        Button* button = TolmiRes::createButton("BalonKata.png", alignType);
        // For alignType 3 this is the middle of the right edge, (width, height / 2). Numbers
        // beyond 8 and below 0 act like 8, the top left corner.
        const Vec2 point{share.x * button->width(), share.y * button->height()};
        EXPECT_LT(button->pressedPicture()->boundingBox().width, button->width());
        // The pressed picture is smaller, so it must be shifted too: a point that its transform
        // maps onto itself does not move on pressing.
        EXPECT_LT(distance(button->pressedPicture()->transform()(point), point), 0.01f) << alignType;
    }
}

} // namespace
} // namespace fair
