/*
 * Runs the packer over small drawings in a scratch folder and reads its products back with other
 * decoders, such as stb_image, pugixml, tinygltf and the unzip program. A test writes sheets with
 * writeSheet(), calls pack() and looks under Resources and package. Calls within one test share
 * the cache and the output folders, which shows what a second build remakes or removes.
 */
#include "Settings.h"
#include "tools/Steps.h"
#include "tools/pictures/Atlas.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>
#include <stb/stb_image.h>
#include <tiny_gltf.h>

#include <cstring>

using namespace packer;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

constexpr Image::Pixel red{255, 0, 0, 255};
constexpr Image::Pixel blue{0, 0, 255, 255};

Image readPng(const Path& file)
{
    int width = 0, height = 0;
    // Asks for four channels whatever the file holds, which makes the buffer width * height * 4
    // bytes. The copy below needs Image to keep its pixels in one run of red, green, blue, alpha.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &width, &height, nullptr, 4),
                                                           stbi_image_free);
    if (!pixels)
        throw Error(file, "is no PNG");
    Image image(width, height);
    std::memcpy(&image.at(0, 0).red, pixels.get(), width * height * 4);
    return image;
}

class PackerTest : public testing::Test {
protected:
    PackerTest()
    {
        // Packs are numbered by their line from 0, so pack3 ends up in the files named
        // QuenloLobrenti-3.
        std::string packs;
        for (int i = 0; i < 24; ++i)
            packs += "pack" + std::to_string(i) + "\n";
        writeFile(root / "assets/packs.txt", packs);
        writeFile(root / "assets/pictures/palette.css", ".red{fill:#f00} .blue{fill:#00f}");
    }

    void writeSheet(const std::string& name, const std::string& content)
    {
        // Pictures without a data-pack of their own go to pack3.
        writeFile(root / "assets" / name, R"(<svg xmlns="http://www.w3.org/2000/svg" data-pack="pack3"
            xmlns:xi="http://www.w3.org/2001/XInclude">)" +
                                              content + "</svg>");
    }

    void pack()
    {
        Build build{.assets = root / "assets", .tools = root / "tools", .cache = Cache(root / "cache")};
        packPictures(build);
        packModels(build);
        writePackage(build, root);
    }

    // A plist dictionary is a flat row of keys, each followed by its value as the next sibling. An
    // unreadable list, an unknown name and an unknown field all read as 0 through operator[].
    static std::map<std::string, int> frameOf(const Path& list, const std::string& name)
    {
        pugi::xml_document document;
        document.load_file(list.c_str());
        const auto frames = document.child("plist").child("dict").child("dict");
        std::map<std::string, int> numbers;
        for (const auto key : frames.children("key"))
            if (key.text().get() == name)
                for (const auto field : key.next_sibling().children("key"))
                    numbers[field.text().get()] = field.next_sibling().text().as_int();
        return numbers;
    }

    ScratchFolder scratch;
    const Path root = scratch.path();
    const std::string square = R"(<rect x="-10" y="-10" width="20" height="20"/>)";
};

TEST_F(PackerTest, FramesAreCutOutTrimmedAndPaddedAtBothQualities)
{
    // inner covers -10 to 10 and outer the same 20 further right, so 10 to 30. Small is cut from a
    // box of 100 x 60 around its own origin: the square starts 10 + 50 = 60 from the left and -10
    // + 30 = 20 from the top. The scale, translation and display around it do not count, while the
    // inherited class does.
    writeSheet("pictures/kit.svg", R"(<g id="inner">)" + square + R"(</g><use id="outer" href="#inner" x="20"/>)");
    writeSheet("pictures/a.svg", R"svg(<defs><xi:include href="kit.svg"/><xi:include href="kit.svg"/></defs>
        <g data-folder="Scene" class="red" transform="scale(3)" display="none">
          <g id="Small" data-size="100 60" transform="translate(500 -300)"><use href="#outer"/></g></g>
        <g id="Full" data-name="Full.jpg" data-size="20 20" class="blue"><use href="#inner"/></g>)svg");
    pack();

    for (const auto& [folder, divisor] : {std::pair{"hd_res", 1}, {"sd_res", 2}}) {
        const Path packs = root / "Resources" / folder / "tpack";
        // Each of the 24 packs gets a picture and a list, even those without frames.
        EXPECT_EQ(filesIn(packs).size(), 48u);
        const Image atlas = readPng(packs / "QuenloLobrenti-3.png");
        // Untrimmed, Small alone would take 100 x 60 = 6000 pixels.
        EXPECT_LT(atlas.width() * atlas.height(), 2000);

        auto small = frameOf(packs / "QuenloLobrenti-3.plist", "Scene/Small.png");
        EXPECT_EQ(small["fullWidth"], 100 / divisor);
        // A border of one clear pixel is added after halving: at half quality left is 60 / 2 - 1 =
        // 29 and width 20 / 2 + 2 = 12.
        EXPECT_EQ(small["left"], 60 / divisor - 1);
        EXPECT_EQ(small["top"], 20 / divisor - 1);
        EXPECT_EQ(small["width"], 20 / divisor + 2);
        EXPECT_EQ(atlas.at(small["x"], small["y"]).alpha, 0);
        EXPECT_EQ(atlas.at(small["x"] + 1, small["y"] + 1), red);

        // A picture that fills its box carries on beyond it, so that tiles show no seam.
        auto full = frameOf(packs / "QuenloLobrenti-3.plist", "Full.jpg");
        EXPECT_EQ(atlas.at(full["x"] - 1, full["y"] - 1), blue);
        EXPECT_EQ(atlas.at(full["x"] + full["width"], full["y"] + full["height"]), blue);
    }
}

TEST_F(PackerTest, RoomAroundAPictureGrowsItsFrameAndLeavesWhatIsDrawn)
{
    // The square is cut off on the left and right, and a frame of 20 x 20 would trim nothing away there.
    const std::string cutSquare = R"(<rect x="-12" y="-5" width="24" height="10"/>)";
    // data-room lists left, top, right and bottom: 8 + 4 widen the frame by 12, and 40 + 0 make it
    // 40 higher. All are even, so halving is exact.
    writeSheet("pictures/a.svg", R"(<g id="Plain" data-size="20 20" class="red">)" + cutSquare + R"(</g>
        <g id="Roomy" data-size="20 20" data-room="8 40 4 0" class="red">)" +
                                     cutSquare + "</g>");
    pack();

    for (const auto& [folder, divisor] : {std::pair{"hd_res", 1}, {"sd_res", 2}}) {
        SCOPED_TRACE(folder);
        const Path packs = root / "Resources" / folder / "tpack";
        const Image atlas = readPng(packs / "QuenloLobrenti-3.png");
        auto plain = frameOf(packs / "QuenloLobrenti-3.plist", "Plain.png");
        auto roomy = frameOf(packs / "QuenloLobrenti-3.plist", "Roomy.png");
        EXPECT_EQ(roomy["fullWidth"], plain["fullWidth"] + 12 / divisor);
        EXPECT_EQ(roomy["fullHeight"], plain["fullHeight"] + 40 / divisor);
        EXPECT_EQ(roomy["left"], plain["left"] + 8 / divisor);
        EXPECT_EQ(roomy["top"], plain["top"] + 40 / divisor);
        ASSERT_EQ(roomy["width"], plain["width"]);
        ASSERT_EQ(roomy["height"], plain["height"]);
        // Runs from -1 up to and including the size, which takes in the ring of pixels just
        // outside the frame.
        for (int y = -1; y <= plain["height"]; ++y)
            for (int x = -1; x <= plain["width"]; ++x)
                ASSERT_EQ(atlas.at(roomy["x"] + x, roomy["y"] + y), atlas.at(plain["x"] + x, plain["y"] + y))
                    << x << ", " << y;
    }

    writeSheet("pictures/a.svg", R"(<g id="Icon" data-size="4 4" data-room="2 2 2 2" data-pack="loose"/>)");
    EXPECT_THAT([&] { pack(); }, ThrowsMessage<Error>(HasSubstr("Icon.png")));
}

TEST_F(PackerTest, ALargeFrameAndAWellFilledSheetHavePagesOfTheirOwn)
{
    // A radius of 400 reaches past the corners of both boxes, 354 away for 500 and 276 for 390, so
    // these frames are full.
    writeSheet("pictures/a.svg", R"(<g id="Small" data-size="20 20" class="red">)" + square + R"(</g>
        <g id="Large" data-size="500 500" class="blue"><circle r="400"/></g>)");
    const auto tile = [](const std::string& id) {
        return R"(<g data-size="390 390" id=")" + id + R"("><circle r="400"/></g>)";
    };
    writeSheet("pictures/b.svg", tile("A") + tile("B") + tile("C"));
    pack();

    const Path packs = root / "Resources/hd_res/tpack";
    // Page 0 is left to Small, Large has page 1, and the tiles of b.svg checked here share page 2.
    for (const auto& [name, page] : {std::pair{"Large.png", 1}, {"A.png", 2}, {"C.png", 2}})
        EXPECT_EQ(frameOf(packs / "QuenloLobrenti-3.plist", name)["page"], page) << name;
    EXPECT_EQ(readPng(packs / "QuenloLobrenti-3.1.png").at(490, 490), blue);
    EXPECT_LT(readPng(packs / "QuenloLobrenti-3.png").width(), 30);
}

TEST_F(PackerTest, LoosePicturesGoWhereTheirPackSaysWithStraightAlpha)
{
    const auto picture = [&](const std::string& pack) {
        return R"(<g data-size="8 8" class="red" opacity=".5" id=")" + pack + R"(" data-pack=")" + pack + R"(">)" +
               square + "</g>";
    };
    writeSheet("pictures/a.svg", picture("loose") + picture("app") + picture("splash"));
    pack();

    // Straight alpha keeps red at 255; multiplied by the half opacity it would be 128.
    EXPECT_EQ(readPng(root / "Resources/hd_res/loose.png").at(0, 0), (Image::Pixel{255, 0, 0, 128}));
    EXPECT_EQ(readPng(root / "Resources/sd_res/loose.png").width(), 4);
    EXPECT_EQ(readPng(root / "package/app.png").width(), 8);
    EXPECT_EQ(frameOf(root / "package/splash/tpack/sd_SceneSplash.plist", "splash.png")["fullWidth"], 4);

    // With the pictures gone from the sheet, the next build has to remove the files they left.
    writeSheet("pictures/a.svg", "");
    pack();
    EXPECT_FALSE(exists(root / "Resources/hd_res/loose.png"));
    EXPECT_FALSE(exists(root / "package/app.png"));
}

TEST_F(PackerTest, AnEditRemakesOnlyWhatShowsItAndChangesTheVersion)
{
    // Gives the number of cached results and the version after a build. Earlier results stay in
    // the cache, so the count grows by what was made anew.
    const auto packWith = [&](const std::string& used, const std::string& unused) {
        writeSheet("pictures/kit.svg",
                   R"(<circle id="used" r=")" + used + R"("/><circle id="unused" r=")" + unused + R"("/>)");
        pack();
        return std::pair{filesIn(root / "cache").size(), readFile(root / "package/version")};
    };
    writeSheet("pictures/a.svg", R"(<xi:include href="kit.svg"/><g id="A" data-size="20 20"><use href="#used"/></g>
                                    <g id="B" data-size="20 20">)" +
                                     square + "</g>");

    const auto first = packWith("5", "5");
    // unused is in the included sheet, but no picture shows it: count and version both stay.
    EXPECT_EQ(packWith("5", "6"), first);
    const auto [results, version] = packWith("6", "6");
    EXPECT_EQ(results, first.first + 4) << "one picture and one pack, at two qualities";
    EXPECT_NE(version, first.second);
}

TEST_F(PackerTest, MistakesStopTheBuildWithTheFileAndTheName)
{
    // Taken.png is in pack3 through this sheet, so the same name in pack9 clashes although the
    // packs differ.
    writeSheet("pictures/kit.svg", R"(<g id="Taken" data-size="4 4"/>)");
    const std::pair<std::string, std::string> mistakes[] = {
        {"\n<g>", "bad.svg:3"},
        {R"(<xi:include href="kit.svg"/><g id="Taken"/>)", "Taken"},
        {R"(<xi:include href="absent.svg"/>)", "absent.svg"},
        {R"(<g id="Taken" data-size="4 4" data-pack="pack9"/>)", "Taken.png"},
        {R"svg(<g id="A" data-size="4 4"><path fill="url(#nowhere)"/></g>)svg", "nowhere"},
        {R"(<g id="Flat" data-size="4 0"/>)", "Flat"},
        {R"(<g id="Cramped" data-size="4 4" data-room="1 2 -3 4"/>)", "Cramped"},
        {R"(<g id="A" data-size="4 4" data-pack="attic"/>)", "attic"},
        {R"(<g id="A" data-size="4 4" data-pack="loose" data-folder="../.."/>)", "../../A.png"},
    };
    for (const auto& [content, name] : mistakes) {
        writeSheet("pictures/bad.svg", content);
        EXPECT_THAT([&] { pack(); }, ThrowsMessage<Error>(AllOf(HasSubstr("bad.svg"), HasSubstr(name)))) << content;
    }
}

TEST(ImageTest, GradientsKeepEveryLevel)
{
    const Image ramp = Image::fromSvg(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 4">
        <linearGradient id="ramp"><stop/><stop offset="1" stop-color="#f00"/></linearGradient>
        <rect width="128" height="4" fill="url(#ramp)"/></svg>)svg",
                                      128, 4, "ramp");
    // The middle of pixel x lies at (x + 0.5) / 128, and 255 times that is about 2x + 1: 1 at x =
    // 0 and 254 at x = 127. Bands eight levels wide would leave the tolerance.
    for (int x = 0; x < ramp.width(); ++x)
        ASSERT_NEAR(ramp.at(x, 2).red, 2 * x + 1, 1) << x;
}

TEST(AtlasTest, AnOverflowNamesThePackAndAFrame)
{
    std::vector<Frame> frames(2);
    for (Frame& frame : frames) {
        frame.name = "Sky.png";
        frame.image = Image(2100, 2100);
    }
    EXPECT_THAT([&] { packAtlas(frames, "map"); }, ThrowsMessage<Error>(AllOf(HasSubstr("map"), HasSubstr("Sky.png"))));
}

TEST_F(PackerTest, UnzipOpensBothArchives)
{
    pack();
    const Path data = root / "package/internal/data";
    Bytes archive = readFile(data / "tolmi.app");
    // An absent marker gives npos, which fails the assertion below as well. unzip reads the
    // archive once these six bytes are out.
    const std::size_t marker = archive.find(settings::archiveMarker);
    ASSERT_LT(marker, 20000u);
    writeFile(root / "out/dat.zip", archive.erase(marker, 6));

    // The password has two parts, the head from the settings and the content of log_xs.bdc. The
    // head alone must not do, and runProgram throws when the program fails.
    EXPECT_THROW(runProgram({"unzip", "-t", "-P", settings::passwordHead, "dat.zip"}, root / "out"), Error);
    runProgram({"unzip", "-P", settings::passwordHead + readFile(data / "log_xs.bdc"), "dat.zip"}, root / "out");
    EXPECT_EQ(runProgram({"diff", "-r", "Resources", "out/Resources"}, root), "");

    // The key archive is split over two files and whole again when they are joined. Its entries
    // hold the material turned round by 100 bytes, so the first 100 belong at the end.
    writeFile(root / "keys.zip", readFile(data / "aadt.tolmi") + readFile(data / "abdt.tolmi"));
    const Bytes entries = runProgram({"unzip", "-p", "keys.zip"}, root);
    EXPECT_EQ(entries.substr(100) + entries.substr(0, 100), settings::keyMaterial);
}

TEST_F(PackerTest, AModelIsItsProfileTurnedWithThePictureAroundIt)
{
    // The profile gives radius and height: from the tip at radius 0, height 5 to the rim at radius
    // 3, height -1. Turned about the y axis it spans -3 to 3 in x and z, and -1 to 5 in y.
    writeSheet("models/cone.svg", R"(<g data-size="16 8" data-model="c3b/Cone.c3b" data-profile="0 5, 3 -1"
                                        class="blue">)" +
                                      square + "</g>");
    pack();

    tinygltf::Model model;
    std::string error, warning;
    ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromFile(&model, &error, &warning, root / "Resources/c3b/Cone.c3b"))
        << error;
    const auto& positions = model.accessors.at(model.meshes.at(0).primitives.at(0).attributes.at("POSITION"));
    EXPECT_THAT(positions.minValues, testing::Pointwise(testing::DoubleNear(1e-4), {-3, -1, -3}));
    EXPECT_THAT(positions.maxValues, testing::Pointwise(testing::DoubleNear(1e-4), {3, 5, 3}));
    EXPECT_EQ(model.images.at(0).width, 16);
    // Byte 2 is the blue of the first pixel, which the square covers.
    EXPECT_EQ(model.images.at(0).image.at(2), 255);
}

} // namespace
