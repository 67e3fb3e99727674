/*
 * Builds small scenes on the stage, draws them and compares chosen pixels with colours worked out
 * by hand. Nodes are changed between captures, so later expectations in a test rest on the state
 * that the earlier steps left. Where pixels cannot tell, the tests count draw calls, live textures
 * or calls of a texture's pixel source. Stepping moves time on without drawing, which is why the
 * tests of texture lifetime step and draw separately.
 */
#include "engine/base/Polygon.h"
#include "engine/nodes/Camera.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ColourLayer.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/Canvas.h"
#include "tests/engine/render/GraphicsTest.h"

namespace engine {
namespace {

using colours::black;
using colours::white;
using RendererTest = GraphicsTest;
constexpr Vec2 middle{50, 50};

TEST_F(RendererTest, DrawsByZThenByAddingUnlessAGlobalZOverrides)
{
    // The parent spans 30 to 70, and its child position {20, 20} is its own centre, so all four
    // squares lie around the middle: green from 20 to 80, blue from 40 to 60, white from 45 to 55.
    // Each probe falls where a different one is on top.
    auto* parent = stage->add(square(40, red), {.at = middle});
    auto* behind = parent->add(square(60, green), {.at = Vec2{20, 20}, .z = -1});
    auto* first = parent->add(square(20, blue), {.at = Vec2{20, 20}});
    parent->add(square(10, white), {.at = Vec2{20, 20}});
    expectPixels({{{25, 50}, green}, {{35, 50}, red}, {{42, 50}, blue}, {middle, white}});

    // A global Z below 0 takes the blue square out from among its siblings and puts it behind its
    // own parent, so red shows at 42.
    first->setGlobalZ(-1);
    expectPixels({{{42, 50}, red}});
    behind->setGlobalZ(1);
    expectPixels({{middle, green}});
    // Hiding the parent hides its children too, even the one that a global Z had brought to the
    // front.
    parent->setVisible(false);
    expectPixels({{middle, black}});
}

TEST_F(RendererTest, OpacityAndColourReachChildrenOnlyWhereTheyCascade)
{
    auto* parent = stage->add(make<Node>(), {.opacity = 128});
    parent->setColour(red);
    auto* child = parent->add(square(20, white), {.at = Vec2{20, 20}});
    // The child's lower-left corner is at {10, 10}, so {60, 60} inside it is {70, 70} on the
    // stage, clear of the child itself.
    child->add(square(20, white), {.at = Vec2{60, 60}});
    expectPixels({{{20, 20}, white}});

    // White at opacity 128 over black gives 128. The grandchild stays white, because the child
    // does not pass on what it has received.
    parent->setCascadesOpacity(true);
    expectPixels({{{20, 20}, {128, 128, 128}}, {{70, 70}, white}});
    parent->setCascadesColour(true);
    // The child now hands down opacity but not colour: the grandchild turns grey, not dark red.
    child->setCascadesOpacity(true);
    expectPixels({{{20, 20}, {128, 0, 0}}, {{70, 70}, {128, 128, 128}}});
}

TEST_F(RendererTest, FlippingMirrorsThePictureAndANegativeScaleTheChildrenToo)
{
    auto* sprite = stage->add(make<Sprite>(pictureOf(halves(80, red, green))), {.at = middle});
    // The sprite starts at {10, 10}, which puts this child at {20, 80}. Flipping leaves it there;
    // the negative scale takes it across to {80, 80}.
    sprite->add(square(10, blue), {.at = Vec2{10, 70}});
    sprite->setFlippedX(true);
    expectPixels({{{20, 50}, green}, {{80, 50}, red}, {{20, 80}, blue}});
    // The flip is still on, so the picture is mirrored twice and has red on the left again.
    sprite->setScaleX(-1);
    expectPixels({{{20, 50}, red}, {{80, 80}, blue}});
}

TEST_F(RendererTest, ClipsToTheStencilsAlphaOrToItsBoxAndFollowsIt)
{
    // Placed at the middle, the stencil spans 30 to 70 but is opaque from 30 to 50 alone.
    auto* stencil = make<Sprite>(pictureOf(halves(40, red, colours::clear)));
    stencil->setPosition(middle);
    auto* byAlpha = stage->add(make<ClippingNode>(stencil, 0.01f));
    byAlpha->add(make<ColourLayer>(green));
    // Added after the clipping node and outside its stencil, this square shows that clipping ends
    // with the node's children.
    stage->add(square(10, blue), {.at = Vec2{90, 90}});
    expectPixels({{{40, 50}, green}, {{60, 50}, black}, {{20, 50}, black}, {{90, 90}, blue}});

    // Doubled, the opaque half reaches from 10 to 50, so the pixel at 20 is let through without
    // the clipping node being touched.
    stencil->setScale(2);
    expectPixels({{{20, 50}, green}, {{60, 50}, black}});

    stencil->setScale(1);
    // Without an alpha threshold the stencil's box counts, so its clear half lets white through at
    // 60.
    stage->add(make<ClippingNode>(stencil))->add(make<ColourLayer>(white));
    expectPixels({{{60, 50}, white}, {{20, 50}, black}});
}

TEST_F(RendererTest, NestedClipsShowWhatBothLetThrough)
{
    // The outer clip passes the left half and the inner one the lower half, which leaves red the
    // lower-left quarter.
    auto* outer = stage->add(make<ClippingNode>(make<ColourLayer>(white, Size{50, 100})));
    outer->add(make<ClippingNode>(make<ColourLayer>(white, Size{100, 50})))->add(make<ColourLayer>(red));
    // Drawn after the inner clip, this square must be cut by the outer one alone: it spans 40 to
    // 60 and ends at 50.
    outer->add(square(20, green), {.at = Vec2{50, 80}});
    expectPixels({{{25, 25}, red}, {{75, 25}, black}, {{25, 75}, black}, {{45, 80}, green}, {{55, 80}, black}});
}

TEST_F(RendererTest, ProgressTimersShowTheirShare)
{
    // Which quarters are shown, clockwise from the upper right.
    const std::tuple<ProgressTimer::Fill, float, std::string_view> cases[] = {
        {ProgressTimer::Clockwise, 0, "...."},      {ProgressTimer::Clockwise, 25, "#..."},
        {ProgressTimer::Clockwise, 70, "###."},     {ProgressTimer::Anticlockwise, 30, "...#"},
        {ProgressTimer::Anticlockwise, 75, ".###"}, {ProgressTimer::Anticlockwise, 100, "####"},
        {ProgressTimer::Rightwards, 50, "..##"},    {ProgressTimer::Upwards, 50, ".##."},
    };
    // The probes stand on the diagonals, 45 degrees into each quarter, so a share need not end on
    // a quarter's edge. Clockwise 70 sweeps 252 degrees, past the lower-left probe at 225 and
    // short of the upper-left one at 315.
    for (const auto& [fill, percentage, shown] : cases) {
        SCOPED_TRACE(shown);
        stage->removeAllChildren();
        stage->add(make<ProgressTimer>(pictureOf(halves(80, red, green)), fill, percentage), {.at = middle});
        const auto quarter = [&](int i, Colour colour) { return shown[i] == '#' ? colour : black; };
        expectPixels({{{80, 80}, quarter(0, green)},
                      {{80, 20}, quarter(1, green)},
                      {{20, 20}, quarter(2, red)},
                      {{20, 80}, quarter(3, red)}});
    }
}

TEST_F(RendererTest, TheDefaultCameraDrawsOverTheScenesOwn)
{
    auto* seen = stage->add(square(40, red), {.at = middle, .z = 9});
    // The default camera does not draw this mask, so nothing shows until a camera with mask 2
    // joins the scene.
    seen->setCameraMask(2);
    stage->add(square(10, green), {.at = middle});
    expectPixels({{{35, 50}, black}});
    stage->add(make<Camera>(Size{100, 100}, 2));
    // Green wins at the middle in spite of the red square's z of 9: z orders nodes within one
    // camera's drawing, and the default camera draws last.
    expectPixels({{{35, 50}, red}, {middle, green}});
}

TEST_F(RendererTest, DrawsGradientsAndLines)
{
    stage->add(make<GradientLayer>(red, blue, Vec2{1, 0}));
    auto* lines = stage->add(make<DrawNode>());
    lines->drawSegment({10, 10}, {90, 90}, 2, green);
    // The gradient is probed at {50, 20}, off the diagonal line, where it is halfway between red
    // and blue.
    expectPixels({{{0, 50}, red}, {{50, 20}, {127, 0, 128}}, {{99, 50}, blue}, {middle, green}});
    lines->clear();
    expectPixels({{middle, {127, 0, 128}}});
}

TEST_F(RendererTest, LetterboxesFadesAndSlides)
{
    const auto sceneOf = [](Colour colour) {
        auto* scene = make<Scene>();
        // Far larger than the design, the square would spill into the bars at the sides if the
        // view did not cut it off.
        scene->add(square(400, colour));
        return scene;
    };
    // A square design on a screen of 200 x 100 keeps its scale and is centred, so it fills columns
    // 50 to 149.
    director().view().setScreenSize({200, 100});
    director().replaceScene(sceneOf(red));
    step();
    expectPixels({{{49, 50}, black}, {{50, 50}, red}, {{149, 50}, red}, {{150, 50}, black}});

    director().replaceScene(sceneOf(green), Transition::fade(4));
    // Sixty steps are one second. The old scene fades to black in the first two of the four, so it
    // is at half strength here.
    step(60);
    expectPixels({{{100, 50}, {128, 0, 0}}});
    // Brings the fade to 260 steps, past its 240, so that the slide starts from a settled green
    // scene.
    step(200);

    auto* sliding = make<Scene>();
    sliding->add(make<ColourLayer>(blue));
    director().pushScene(sliding, Transition::slideFromTop(1));
    // Halfway through its one second, the new scene covers the upper half of the screen.
    step(30);
    expectPixels({{{100, 95}, blue}, {{100, 5}, green}});
}

TEST_F(RendererTest, AdditiveLightSharesABatchAndWhatIsUnseenCostsNothing)
{
    struct Glow : Sprite {
        using Sprite::Sprite;
        // Adding green to the red already there gives yellow, where ordinary blending would leave
        // green.
        void draw(Canvas& canvas) const override { canvas.drawPicture(picture(), {}, green, Blend::Additive); }
    };
    const Picture dot = pictureOf(Image::filled(20, 20, white));
    stage->add(make<Sprite>(dot), {.at = middle})->setColour(red);
    stage->add(square(20, blue), {.at = Vec2{-20, 50}});
    stage->add(square(20, blue), {.at = middle, .opacity = 0});
    stage->add(make<Glow>(dot), {.at = middle});
    expectPixels({{middle, {255, 255, 0}}});
    // The two visible sprites share one picture, so they fit in a single batch although their
    // blending differs.
    EXPECT_EQ(screen.stats().drawCalls, 1);
    // This holds for the first frame. A node at opacity 0 may have its texture decoded ahead in a
    // later one, as a test below shows.
    EXPECT_EQ(screen.stats().liveTextures, 1);
}

TEST_F(RendererTest, LargePicturesKeepTheirHolesAndStillFade)
{
    auto* solid = stage->add(square(300, red), {.at = middle});
    stage->add(make<Sprite>(pictureOf(halves(300, green, colours::clear))), {.at = middle});
    expectPixels({{{49, 50}, green}, {{50, 50}, red}});
    // The layer goes beneath everything. Once the red square is half transparent it may no longer
    // count as hiding what is behind it, or blue would be missing from the mix.
    stage->add(make<ColourLayer>(blue), -1);
    solid->setOpacity(128);
    expectPixels({{{75, 50}, {128, 0, 127}}});
}

TEST_F(RendererTest, CuttingAwayWhatIsClearOrHiddenChangesNoPixel)
{
    // Triangles are drawn as they come, and hide nothing.
    struct Uncut : Sprite {
        using Sprite::Sprite;
        void draw(Canvas& canvas) const override { canvas.drawPicturePart(picture(), cornersOf(picture().box)); }
    };
    // Opaque except for a clear disc of radius 45 at its centre, so there is both something to cut
    // away and something that hides what lies beneath.
    const auto ring = [](Colour colour) {
        Image image = Image::filled(200, 200, colours::clear);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (distance({x, y}, {100, 100}) > 45)
                    image.at(x, y) = colour;
        return pictureOf(image);
    };
    // The kind of sprite appears in no parameter, so callers have to name it through operator().
    // Both kinds get the same scene, with fractional positions, turned edges, a half-transparent
    // ring and a clipped one.
    const auto frameWith = [&]<class Kind>(float angle) {
        stage->removeAllChildren();
        stage->add(make<ColourLayer>(white));
        stage->add(make<Kind>(ring(red)), {.at = Vec2{30.3, 41.6}})->setRotation(angle);
        stage->add(make<Kind>(ring(green)), {.at = Vec2{164.25, 50}});
        stage->add(make<Kind>(ring(blue)), {.at = Vec2{70, 20}, .opacity = 128})->setRotation(-angle);
        stage->add(make<ClippingNode>(make<ColourLayer>(white, Size{100, 20})))->add(make<Kind>(ring(black)));
        return screen.capture();
    };
    for (const float angle : {0, 17, 90, 225}) {
        const Image cut = frameWith.operator()<Sprite>(angle);
        const Image uncut = frameWith.operator()<Uncut>(angle);
        for (std::size_t i = 0; i < uncut.pixels.size(); ++i)
            ASSERT_THAT(cut.pixels[i], LooksLike(uncut.pixels[i])) << "pixel " << i << " at an angle of " << angle;
    }
}

TEST_F(RendererTest, WhatIsHiddenIsDecodedLaterAndBatchesJoinOnlyWhereTheOrderAllows)
{
    // Wholly covered by the white square, this one needs no texture in the first frame: white, red
    // and green make the three.
    stage->add(square(20, blue), {.at = middle});
    stage->add(square(300, white), {.at = middle});
    const Picture dot = pictureOf(Image::filled(20, 20, red));
    stage->add(make<Sprite>(dot), {.at = Vec2{15, 15}});
    stage->add(square(30, green), {.at = middle});
    // Added after the green square but clear of it, this dot can be drawn together with the first
    // one. That leaves three calls: white, both dots, green.
    auto* last = stage->add(make<Sprite>(dot), {.at = Vec2{85, 85}});
    expectPixels({{middle, green}, {{85, 85}, red}});
    EXPECT_EQ(screen.stats().liveTextures, 3);
    EXPECT_EQ(screen.stats().drawCalls, 3);

    // Now it overlaps green and has to be drawn after it; joined to the first dot's batch as
    // before, it would vanish beneath.
    last->setPosition(middle);
    expectPixels({{middle, red}});
    // The fourth is the covered blue square, decoded in a frame that had nothing else to decode.
    EXPECT_EQ(screen.stats().liveTextures, 4);
}

TEST_F(RendererTest, ABlackVeilDarkensOnlyWhatItCovers)
{
    stage->add(square(20, red), {.at = Vec2{20, 20}});
    stage->add(make<ColourLayer>(Colour{0, 0, 0, 128}));
    stage->add(square(20, green), {.at = Vec2{80, 20}});
    stage->add(square(20, blue), {.at = Vec2{80, 80}});
    stage->add(make<ColourLayer>(Colour{0, 0, 0, 128}, Size{100, 50}));
    // Red lies under both veils and is halved twice, 255 to 128 to 64. Green came after the first
    // and is halved once. Blue also came after the first and stands above the second, which is 50
    // high.
    expectPixels({{{20, 20}, {64, 0, 0}}, {{80, 20}, {0, 128, 0}}, {{80, 80}, blue}});
}

TEST_F(RendererTest, TexturesOutOfSightMakeRoomForNewOnes)
{
    for (const Colour colour : {red, green, blue}) {
        for (Node* shown : stage->children())
            shown->setVisible(false);
        stage->add(square(2200, colour));
        step();
        expectPixels({{middle, colour}});
    }
    // Of three large textures, each hidden before the next is drawn, one has been dropped.
    EXPECT_EQ(screen.stats().liveTextures, 2);
}

TEST_F(RendererTest, AShrunkenPictureAveragesItsPixels)
{
    Image stripes = Image::filled(240, 240, black);
    // The width is even, so every row starts with white and the stripes run down the picture.
    for (std::size_t i = 0; i < stripes.pixels.size(); i += 2)
        stripes.pixels[i] = white;
    stage->add(make<Sprite>(pictureOf(stripes)), {.at = middle, .scale = 1 / 3.f});
    // Picking single pixels would give black or white, and averaging exactly three columns would
    // alternate between 170 and 85. Two neighbours at 128 show that the stripes have blended
    // evenly.
    expectPixels({{{50, 50}, {128, 128, 128}}, {{51, 50}, {128, 128, 128}}});
}

TEST_F(RendererTest, ATextureIsDecodedWhenFirstDrawnAndDroppedWhenLongUnseen)
{
    int decodes = 0;
    // Counts each call, so the test can tell a texture that stayed live from one that was dropped
    // and decoded again.
    const auto source = [&] { return ++decodes, Image::filled(10, 10, red); };
    auto* sprite = stage->add(make<Sprite>(Picture::fromTexture(std::make_shared<Texture>("", Size{10, 10}, source))));
    const auto liveAfterAMinute = [&] {
        step(3600);
        screen.draw();
        screen.draw();
        return screen.stats().liveTextures;
    };
    step();
    EXPECT_EQ(decodes, 0);
    screen.draw();
    EXPECT_EQ(liveAfterAMinute(), 1);
    // Still one: a minute without drawing did not cost the visible sprite its texture.
    EXPECT_EQ(decodes, 1);

    sprite->setVisible(false);
    EXPECT_EQ(liveAfterAMinute(), 0);
    sprite->setVisible(true);
    // The sprite has no position set and is centred on the corner of the stage, hence the probe at
    // {2, 2}. Its texture was dropped, so the source is asked again.
    expectPixels({{{2, 2}, red}});
    // The sprite's picture held the last reference to the texture, so the next draw can let go of
    // its GL side.
    sprite->setPicture({});
    screen.draw();
    EXPECT_EQ(screen.stats().liveTextures, 0);
}

TEST_F(RendererTest, ATextureThatGivesItsPixelsOnceStaysLiveWhileItLives)
{
    auto once = Texture::fromImageOnce("once", Image::filled(10, 10, red));
    auto* sprite = stage->add(make<Sprite>(Picture::fromTexture(once)), {.at = Vec2{20, 20}});
    expectPixels({{{20, 20}, red}});

    // Long out of sight, and behind textures that fill the budget.
    sprite->setVisible(false);
    step(3600);
    for (const Colour colour : {green, blue, green}) {
        for (Node* shown : stage->children())
            if (shown != sprite)
                shown->setVisible(false);
        // The large squares press on the texture budget while the small sprite is out of sight, so
        // both grounds for dropping it apply.
        stage->add(square(2200, colour));
        step();
        screen.draw();
    }
    for (Node* shown : stage->children())
        shown->setVisible(shown == sprite);
    // Red can show here only if the texture was kept, since its pixels cannot be had a second
    // time.
    expectPixels({{{20, 20}, red}});

    const int live = screen.stats().liveTextures;
    sprite->removeFromParent();
    // The test holds a reference of its own, so removing the sprite alone would not end the
    // texture's life.
    once.reset();
    step();
    screen.draw();
    screen.draw();
    EXPECT_EQ(screen.stats().liveTextures, live - 1);
}

TEST_F(RendererTest, ATextureWhosePixelsChangeIsTakenAgainIntoTheSameTexture)
{
    auto pixels = std::make_shared<Image>(Image::filled(10, 10, red));
    // The source shares the image with the test and copies it when asked, so writing through
    // `pixels` changes what the next call returns.
    const auto texture = std::make_shared<Texture>("changing", Size{10, 10}, [pixels] { return *pixels; });
    stage->add(make<Sprite>(Picture::fromTexture(texture)), {.at = Vec2{20, 20}});
    expectPixels({{{20, 20}, red}});
    const int live = screen.stats().liveTextures;

    // Until it says that they changed.
    *pixels = Image::filled(10, 10, green);
    expectPixels({{{20, 20}, red}});
    texture->changed();
    expectPixels({{{20, 20}, green}});
    // The new pixels replaced the old ones in place; a second texture would raise the count.
    EXPECT_EQ(screen.stats().liveTextures, live);
}

TEST_F(RendererTest, WhatIsAboutToShowIsDecodedAheadOneTextureAFrame)
{
    int decodes = 0;
    const auto counted = [&](Colour colour) {
        // The colour is captured by value because the source runs during a later draw, when the
        // parameter is gone.
        auto texture = std::make_shared<Texture>("", Size{10, 10}, [&, colour] {
            ++decodes;
            return Image::filled(10, 10, colour);
        });
        return make<Sprite>(Picture::fromTexture(std::move(texture)));
    };
    // Four candidates: one folded to nothing, one fully transparent, one set invisible and one far
    // off screen. The first two could show at the next change, and they alone are decoded ahead.
    auto* folded = stage->add(counted(red), {.at = middle, .scale = 0});
    auto* faded = stage->add(counted(green), {.at = Vec2{20, 20}, .opacity = 0});
    stage->add(counted(blue), {.at = Vec2{20, 20}, .scale = 0, .visible = false});
    stage->add(counted(blue), {.at = Vec2{500, 500}, .scale = 0});
    expectPixels({{middle, black}, {{20, 20}, black}});
    EXPECT_EQ(decodes, 1) << "one a frame";
    for (int frame = 0; frame < 10; ++frame)
        screen.draw();
    EXPECT_EQ(decodes, 2) << "neither what is hidden nor what stands off screen";

    folded->setScale(1);
    faded->setOpacity(255);
    expectPixels({{middle, red}, {{20, 20}, green}});
    EXPECT_EQ(decodes, 2) << "what was ready shows without decoding";
}

} // namespace
} // namespace engine
