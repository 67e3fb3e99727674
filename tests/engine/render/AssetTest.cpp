/*
 * Loads pictures, packs, fonts and models from files written on the spot and checks them by
 * drawing to a small screen and reading its pixels. The helpers build a pack list and a binary
 * glTF model in memory, with parameters that also make them invalid, and find the box around
 * whatever was drawn. Files that cannot be used must give an empty result and exactly one log
 * entry. Other tests follow animations, text layout and the turning of a model by positions worked
 * out beforehand.
 */
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite3D.h"
#include "engine/platform/Files.h"
#include "engine/render/PlainPng.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/PictureFiles.h"

#include <sys/resource.h>
#include <zlib.h>

namespace engine {
namespace {

using colours::black;
using testing::ElementsAre;
using testing::HasSubstr;
using GraphicsAssetTest = GraphicsTest;

/// One frame of 10 x 10 pixels, trimmed from the upper right of 40 x 40.
std::string frameList(int x)
{
    std::string entry;
    // The frame was cut from the upper right corner: 30 columns are missing on its left and none
    // above it. Only its place on the page varies.
    for (const auto& [key, value] : {std::pair{"x", x},
                                     {"y", 0},
                                     {"width", 10},
                                     {"height", 10},
                                     {"left", 30},
                                     {"top", 0},
                                     {"fullWidth", 40},
                                     {"fullHeight", 40}})
        entry += format("<key>%s</key><integer>%d</integer>", key, value);
    return "<plist><dict><key>frames</key><dict><key>a.png</key><dict>" + entry + "</dict></dict></dict></plist>";
}

/// A red triangle facing the viewer to the right of the axis, `count` corners long.
std::string triangleModel(int count = 3, const char* children = "")
{
    // Nine floats make the 36 bytes that the buffer declares. The count goes into the accessor
    // alone, so a count of 6 claims 72 bytes and overruns the buffer. Passing "0" as children
    // makes the only node its own child.
    const float corners[] = {0, 0, 0, 40, 0, 0, 0, 40, 0};
    std::string json = format(R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],
        "nodes":[{"mesh":0,"translation":[5,0,0],"children":[%s]}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],
        "materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1]}}],
        "accessors":[{"bufferView":0,"componentType":5126,"count":%d,"type":"VEC3"}],
        "bufferViews":[{"buffer":0,"byteLength":36}],"buffers":[{"byteLength":36}]})",
                              children, count);
    // Chunks of a binary glTF must be a multiple of four bytes long, and JSON is padded with
    // spaces: 401 becomes 404.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The length of 4 takes in the literal's closing null, which is the last byte of this chunk's
    // type.
    const std::string chunks = word(json.size()) + "JSON" + json + word(sizeof corners) + std::string("BIN", 4) +
                               std::string(reinterpret_cast<const char*>(corners), sizeof corners);
    // The total length includes the header's own 12 bytes: the magic, the version and this length.
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

/// The box around all that is not black, y up.
Rect inkOf(const Image& frame)
{
    // Starts with the edges crossed over, so the first pixel found sets all four. A frame that is
    // wholly black therefore gives a negative width and height.
    int left = frame.width, right = 0, bottom = frame.height, top = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Rows are stored from the top, so y is turned over.
            if (frame.at(x, frame.height - 1 - y) == black)
                continue;
            // The right and top edges lie one past the last pixel, so that a single pixel has a
            // width of 1.
            std::tie(left, right) = std::pair{std::min(left, x), std::max(right, x + 1)};
            std::tie(bottom, top) = std::pair{std::min(bottom, y), std::max(top, y + 1)};
        }
    }
    return {left, bottom, right - left, top - bottom};
}

TEST_F(GraphicsAssetTest, ATrimmedFrameKeepsItsFullSizeAndOutlivesItsPack)
{
    // Half a pixel to the unit makes the full 40 pixels 80 units wide.
    director().view().setContentScale(0.5f);
    const std::string list = write("pack.plist", frameList(10));
    loadPack(list, write("pack.png", halves(20, red, green)));
    auto* sprite = stage->add(make<Sprite>(Picture::fromPack("a.png")), {.at = Vec2{50, 50}});
    EXPECT_EQ(sprite->size(), Size(80, 80));
    EXPECT_EQ(sprite->pictureName(), "a.png");

    unloadPack(list);
    EXPECT_FALSE(hasPackPicture("a.png"));
    expectPixels({{{80, 80}, green}});
    // The sprite covers 10 to 90 both ways. The 30 missing columns take 60 units, so the frame
    // begins at 70 and is 20 wide, and it touches the top at 90. Flipping moves it to the opposite
    // side of the full size, from 10 to 30, rather than turning it over in place.
    EXPECT_EQ(inkOf(screen.capture()), Rect(70, 70, 20, 20));
    sprite->setFlippedX(true);
    EXPECT_EQ(inkOf(screen.capture()), Rect(10, 70, 20, 20));
}

TEST_F(GraphicsAssetTest, AFrameLiesOnThePageThatItNames)
{
    std::string text = frameList(0);
    // The second page is looked for beside the first, as pack.2.png. While that file does not
    // exist the pack must not count as loaded.
    text.insert(text.find("<key>x"), "<key>page</key><integer>2</integer>");
    const std::string list = write("pack.plist", text);
    const std::string first = write("pack.png", halves(20, red, red));
    loadPack(list, first);
    EXPECT_FALSE(isPackLoaded(list));

    write("pack.2.png", halves(20, green, green));
    loadPack(list, first);
    stage->add(make<Sprite>(Picture::fromPack("a.png")), {.at = Vec2{50, 50}});
    // At full size the sprite covers 30 to 70, so the frame lies between 60 and 70. The first page
    // is all red, so green proves that the second was used.
    expectPixels({{{65, 65}, green}});
}

TEST(PngTest, PlainRowsTakeTheShortWayAndFilteredOnesTheGeneralDecoder)
{
    using namespace std::string_literals;
    const auto word = [](std::uint32_t n) { return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)}; };
    const auto chunk = [&](const std::string& body) {
        // The body starts with the chunk's four-letter type, which the length leaves out and the
        // checksum includes.
        return word(body.size() - 4) + body + word(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    };
    // Packs the given rows as a picture one pixel wide and two high, with 8 bits for each of red,
    // green, blue and alpha. Every row is led by its filter byte, so it takes five bytes.
    const auto oneByTwo = [&](const std::string& rows) {
        Bytef packed[64];
        uLongf size = sizeof packed;
        compress(packed, &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
        return "\x89PNG\r\n\x1a\n" + chunk("IHDR" + word(1) + word(2) + "\x08\6\0\0\0"s) +
               chunk("IDAT" + std::string(packed, packed + size)) + chunk("IEND");
    };
    const auto expected = ElementsAre(Colour{1, 2, 3, 4}, Colour{2, 3, 4, 5});
    const std::string plain = oneByTwo("\0\1\2\3\4\0\2\3\4\5"s);
    EXPECT_THAT(decodePlainPng(plain).pixels, expected);
    // The second row has filter 2, which adds the row above: 1, 2, 3, 4 plus 1 each gives 2, 3, 4,
    // 5, the same pixels as the plain file.
    EXPECT_THAT(Image::decode(oneByTwo("\0\1\2\3\4\2\1\1\1\1"s)).pixels, expected);
    // The header promises two rows and the data holds one.
    EXPECT_TRUE(decodePlainPng(oneByTwo("\0\1\2\3\4"s)).isEmpty());
    // The signature and header chunk end at byte 33. The cuts fall inside the header chunk, inside
    // the length and type of the data chunk, and inside its data.
    for (const std::size_t length : {20, 39, 45})
        EXPECT_TRUE(decodePlainPng(plain.substr(0, length)).isEmpty());
}

TEST_F(GraphicsAssetTest, DamagedFilesAreLoggedAndGiveNothing)
{
    const std::string sheet = write("pack.png", halves(20, red, green));
    std::string huge = *readFile(sheet);
    // Bytes 16 to 19 hold the width, highest first, so this turns 20 into 65536 + 20.
    huge[17] = 1;
    const auto isEmptyPicture = [](const std::string& path) { return Picture::fromFile(path).isEmpty(); };
    // The comma loads the pack first and then asks for its picture, whatever the loading itself
    // returned.
    const auto isEmptyPack = [&](const std::string& path) { return loadPack(path, sheet), !hasPackPicture("a.png"); };
    const auto isEmptyLabel = [](const std::string& path) { return make<Label>("a", TextStyle{path})->width() == 0; };
    const auto isEmptyModel = [](const std::string& path) { return make<Sprite3D>(path)->meshes().empty(); };

    // Some files are absent or junk and others fail by a detail: in outside.plist the frame ends
    // at 11 + 10 = 21 on a page of 20, overrun.glb claims more corners than its buffer holds, and
    // cycle.glb has a node that contains itself.
    const std::pair<std::string, std::function<bool(const std::string&)>> cases[] = {
        {folder.path("absent.png"), isEmptyPicture},
        {write("junk.png", "junk"), isEmptyPicture},
        {write("huge.png", huge), isEmptyPicture},
        {write("cut.plist", frameList(0).substr(0, 90)), isEmptyPack},
        {write("outside.plist", frameList(11)), isEmptyPack},
        {write("other.plist", "<html/>"), isEmptyPack},
        {write("junk.ttf", "junk"), isEmptyLabel},
        {folder.path("absent.ttf"), isEmptyLabel},
        {folder.path("absent.glb"), isEmptyModel},
        {write("cut.glb", triangleModel().substr(0, 100)), isEmptyModel},
        {write("overrun.glb", triangleModel(6)), isEmptyModel},
        {write("cycle.glb", triangleModel(3, "0")), isEmptyModel},
    };
    for (const auto& [path, givesNothing] : cases) {
        // Cleared for each case, so that the check below proves one entry for this very path and
        // no others.
        log.clear();
        EXPECT_TRUE(givesNothing(path)) << path;
        EXPECT_THAT(log.missing(), ElementsAre(HasSubstr(path)));
    }
}

TEST_F(GraphicsAssetTest, APictureCutShortIsLoggedOnceWhenDrawnAndCanBeReadAfresh)
{
    // The first 45 bytes keep the header, so the size is known and the damage comes to light only
    // when the pixels are needed.
    const std::string path = write("cut.png", readFile(write("whole.png", halves(20, red, red)))->substr(0, 45));
    auto* sprite = stage->add(make<Sprite>(Picture::fromFile(path)));
    screen.draw();
    expectPixels({{{5, 5}, black}});
    EXPECT_THAT(log.missing(), ElementsAre(HasSubstr(path)));

    // The path stays the same while its contents change, so the texture held for it has to be
    // dropped before the picture is read again.
    forgetTexture(write("cut.png", halves(20, green, green)));
    sprite->setPicture(Picture::fromFile(path));
    expectPixels({{{5, 5}, green}});
}

/// The most memory that the process has held so far, in bytes.
long peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this figure in kilobytes.
    return usage.ru_maxrss * 1024;
}

TEST_F(GraphicsAssetTest, BothFormatsAreMeasuredByTheirHeaderAndAClaimTooLargeCostsNothing)
{
    const std::string jpeg = support::jpegOf(halves(30, red, green));
    const std::string png = support::pngOf(halves(30, red, green));
    EXPECT_EQ(Image::measure(jpeg), Size(30, 30));
    EXPECT_EQ(Image::measure(png), Size(30, 30));
    EXPECT_EQ(Image::measure(support::claimingSize(jpeg, 300, 20)), Size(300, 20));
    EXPECT_EQ(Image::measure("<html>"), Size());

    // Without its pixels a JPEG keeps its size, and is found damaged only when it is drawn.
    const std::string cut = write("cut.jpg", jpeg.substr(0, jpeg.find("\xFF\xDA")));
    // The file was cut just before the marker that starts the scan, so the header with the size is
    // whole.
    auto* sprite = stage->add(make<Sprite>(Picture::fromFile(cut, 1)), {.at = Vec2{50, 50}});
    EXPECT_EQ(sprite->size(), Size(30, 30));
    EXPECT_TRUE(log.missing().empty());
    screen.draw();
    EXPECT_THAT(log.missing(), ElementsAre(HasSubstr(cut)));

    // A decoder would take room for all the pixels that the header claims, a gigabyte, and fill it.
    for (const std::string& claim : {support::claimingSize(jpeg, 16000, 16000),
                                     support::claimingSize(png, 16000, 16000), support::claimingSize(jpeg, 4097, 1)}) {
        // The peak never falls, so it is taken anew for each claim. 16000 x 16000 pixels of 4
        // bytes would add about a thousand million bytes, against the 64 MiB allowed. The claim of
        // 4097 x 1 needs only 16 KB, so it tries the length of a side rather than the area.
        const long before = peakMemory();
        EXPECT_FALSE(Texture::fromBytes("claim", claim));
        EXPECT_TRUE(Image::decode(claim).isEmpty());
        EXPECT_LT(peakMemory() - before, 64 << 20);
    }
    // JPEG loses some precision, so its green is compared loosely and that of the PNG exactly.
    EXPECT_THAT(Image::decode(jpeg).pixels, testing::Contains(LooksLike(green)));
    EXPECT_THAT(Image::decode(png).pixels, testing::Contains(green));
}

TEST_F(GraphicsAssetTest, FrameAnimationAndProgressKeepTime)
{
    auto* sprite = stage->add(make<Sprite>());
    sprite->run(forever(animate(0.1f, {{.name = "a"}, {.name = "b"}, {.name = "c"}})));
    auto* timer = stage->add(make<ProgressTimer>(Picture{}, ProgressTimer::Upwards, 80));
    // This easing shoots past its target before it settles, which would take the percentage below
    // zero if it were not held there.
    timer->run(backOut(progressTo(0.5f, 0)));
    // A frame lasts 0.1 s, or 6 steps. Starting 3 steps in samples each frame at its middle, at
    // steps 3, 9, 15, 21 and 27, clear of the changes. The loop ends at step 33, after the timer's
    // 30.
    step(3);
    for (int i = 0; i < 5; ++i, step(6)) {
        record += sprite->pictureName();
        EXPECT_GE(timer->percentage(), 0);
    }
    EXPECT_EQ(record, "abcab");
    EXPECT_EQ(timer->percentage(), 0);
}

TEST_F(GraphicsAssetTest, LabelsWrapAlignAndShrinkIntoTheirBox)
{
    // A size of 100 does not fit the box of 60 x 40, so even the single digit has to shrink. The
    // limits of 61 and 41 below allow one unit for soft edges.
    TextStyle style{testFont, 100, {60, 40}, Align::Centre, VerticalAlign::Centre, true};
    auto* label = stage->add(make<Label>("", style), {.at = Vec2{50, 50}});
    for (const char* text : {"8", "8888", "Kamu dapat tiga bintang!"}) {
        label->setText(text);
        const Rect ink = inkOf(screen.capture());
        EXPECT_EQ(label->size(), style.box);
        EXPECT_NEAR(ink.centre().x, 50, 2) << text;
        EXPECT_NEAR(ink.centre().y, 50, 3) << text;
        EXPECT_THAT(ink.width, testing::AllOf(testing::Gt(12), testing::Le(61))) << text;
        EXPECT_THAT(ink.height, testing::AllOf(testing::Gt(15), testing::Le(41))) << text;
    }

    label->setText("H");
    label->setStyle({testFont, 16, {80, 80}, Align::Right, VerticalAlign::Top});
    // The box now covers 10 to 90, so the letter must lie in its upper right corner.
    EXPECT_TRUE(Rect(80, 75, 10, 15).contains(inkOf(screen.capture()).centre()));
}

TEST_F(GraphicsAssetTest, AnOutlineSurroundsTheLettersAndAShadowFallsBesideThem)
{
    TextStyle style{.font = testFont, .size = 80, .colour = red, .outlineColour = green, .shadowColour = blue};
    auto* label = stage->add(make<Label>("I", style), {.at = Vec2{50, 50}});
    // Measured while the outline still has no width, to give the letter's own edges as a reference
    // for the points below.
    const Rect plain = inkOf(screen.capture());
    style.outlineWidth = 4;
    style.shadowOffset = {0, -10};
    label->setStyle(style);
    // The outline reaches 4 beyond the letter, so 2 to the left and 1 to the right are green. The
    // shadow falls 10 lower, so 8 below the letter is past the outline but still in shadow, while
    // 8 above is past both.
    expectPixels({{plain.centre(), red},
                  {{plain.x - 2, 50}, green},
                  {{plain.right() + 1, 50}, green},
                  {{50, plain.y - 8}, blue},
                  {{50, plain.top() + 8}, black}});
}

TEST_F(GraphicsAssetTest, AModelTurnsAndHidesItsBack)
{
    auto* model = stage->add(make<Sprite3D>(write("model.glb", triangleModel())), {.at = Vec2{50, 50}});
    // With its shift of 5 the triangle has corners at (55, 50), (95, 50) and (55, 90), so the
    // second point is just left of it and the third below.
    expectPixels({{{60, 55}, red}, {{52, 55}, black}, {{60, 45}, black}});
    model->run(rotate3DBy(0.1f, {0, -180, 0}));
    step(10);
    // The half turn, done after 6 steps, brings the triangle to the left of the axis, where it
    // covers (40, 55). It shows its back, which is not drawn until the mesh is made double-sided.
    expectPixels({{{60, 55}, black}, {{40, 55}, black}});
    model->meshes().at(0).doubleSided = true;
    expectPixels({{{40, 55}, red}});
}

} // namespace
} // namespace engine
