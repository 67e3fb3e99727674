/*
 * Packs a small flag figure from a drawing and its rigs, loads it through the game's own resource
 * code and checks poses, error messages and pooling. Tests call pack(), which also points
 * TolmiRes::respath at the output, and then create skeletons by name. The skeleton pool and
 * respath are static and outlive a test, so TearDown has to put both back.
 */
#include "engine/skeleton/SkeletonData.h"
#include "library/TolmiRes.h"
#include "tests/engine/StageTest.h"
#include "tools/Steps.h"

#include <gmock/gmock.h>

namespace fair {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The rig has y downwards and turns the other way round from the game: tip sits at 10 + 50 and -40
// + 0, which the game sees as (60, 40), and its 30 degrees as -30.
constexpr const char* flagRig = R"(
part cloth pole 10 -40 cloth furled
part pole  -    10  60
bone tip cloth 50 0 30
animation Wave 2
  rotate cloth 0:0:linear 1:90 repeat
  show   cloth 0:cloth 1.5:furled
)";

/// Packs one small figure, and has the game read it back.
class FigureTest : public StageTest {
protected:
    void TearDown() override
    {
        // Entries left in the pool would hand the next test this figure instead of the one it
        // packs.
        TolmiRes::unloadAllSkeletonData();
        TolmiRes::respath = formerRoot;
        StageTest::TearDown();
    }

    void pack(const std::string& extraRig = "")
    {
        packer::writeFile(root / "pictures/palette.css", "");
        packer::writeFile(root / "figures/flag.rig", flagRig);
        packer::writeFile(root / "figures/extra.rig", extraRig);
        packer::writeFile(root / "figures/Flag.svg", R"svg(
            <svg xmlns="http://www.w3.org/2000/svg" data-rig="flag extra" data-scale="2" data-pixels="2">
              <rect id="shared-pole" x="0" y="-40" width="10" height="100"/>
              <rect id="cloth" width="50" height="20" transform="translate(10 -40)" display="none"/>
              <g id="furled"/>
            </svg>)svg");
        packer::Build build{.assets = root, .tools = root / "tools", .cache = packer::Cache(root / "cache")};
        packFigures(build);
        build.resources.writeTo(root / "out");
        TolmiRes::respath = root / "out/";
    }

    static void expectBox(const Node* node, const Rect& expected)
    {
        const Rect box = node->boundingBox();
        EXPECT_LT(distance(box.origin(), expected.origin()), 1.5) << box.x << ", " << box.y;
        EXPECT_LT(distance({box.right(), box.top()}, {expected.right(), expected.top()}), 1.5);
    }

    packer::ScratchFolder scratch;
    packer::Path root = scratch.path();
    std::string formerRoot = TolmiRes::respath;
    std::string missing;
    // Declared after missing, so it is destroyed before the string it writes to.
    LogListener log{[this](const std::string& line, bool isMissing) { missing += isMissing ? line : ""; }};
};

TEST_F(FigureTest, ADrawingAndItsRigArriveInTheGamesOwnSpace)
{
    pack();
    Skeleton* flag = stage->add(TolmiRes::createSkeletonByDataName("Flag", 0.5f), {.at = Vec2{100, 200}});
    // data-scale 2 times 0.5 gives 1, so the box is 10 + 50 wide and starts 60 below the figure's
    // origin.
    expectBox(flag, {100, 140, 60, 100});
    EXPECT_EQ(flag->bone("tip")->position, Vec2(60, 40));
    EXPECT_EQ(flag->bone("tip")->rotation, -30);
    EXPECT_EQ(flag->bone("tip")->parent, "cloth");

    flag->play("Wave");
    // A hundred steps are 1.667 s. The rotation repeats each second and stands at 0.667 of 90
    // degrees, which is -60 here; the show track is past 1.5, so the empty furled leaves just the
    // pole in the box.
    step(100);
    EXPECT_NEAR(flag->bone("cloth")->rotation, -60, 0.01);
    EXPECT_LT(distance(flag->bone("tip")->position, {35, -3.3}), 0.1);
    expectBox(flag, {100, 140, 10, 100});
}

TEST_F(FigureTest, ALaterRigOverridesAndCopies)
{
    // Lift copies Wave but has its own rotation: -90 in the rig points the cloth's 80 units
    // upwards, from (10, 40) to (10, 120). The copied show track still furls the cloth. In Wave,
    // moving the pole by 5,5 gives 10 + 80 + 5 and 40 - 5.
    pack("bone tip cloth 80 0\n animation Lift 2 Wave\n rotate cloth 0:-90\n animation Wave 2\n move pole 0:5,5");
    Skeleton* flag = stage->add(TolmiRes::createSkeletonByDataName("Flag", 0.5f), {.visible = false});
    flag->play("Lift");
    EXPECT_LT(distance(flag->bone("tip")->position, {10, 120}), 0.01);
    step(100);
    EXPECT_EQ(flag->attachment("cloth"), "furled");
    flag->play("Wave");
    EXPECT_EQ(flag->bone("tip")->position, Vec2(95, 35));
}

TEST_F(FigureTest, AMistakeStopsTheBuildAndNamesItsLine)
{
    for (const char* mistake : {"bone a b 0 0", "bone a a 0 0", "bone a pole 0", "slot a nowhere", "slot hat pole",
                                "joint a tip 0 0", "rotate arm 0:0", "rotate pole 1:0 0:0", "move pole 0:1",
                                "show pole 0:cloth", "tint pole 0:red", "scale * 0:1:wobble", "spin pole 0:0"})
        EXPECT_THAT([&] { pack("\n" + std::string(mistake)); }, ThrowsMessage<packer::Error>(HasSubstr("extra.rig:2")))
            << mistake;
}

TEST_F(FigureTest, ADamagedFileIsLoggedAndGivesAnEmptyFigure)
{
    const std::array<std::string, 3> damages[] = {
        {"Flag.json", "{", std::string(200000, '[')},     {"Flag.json", "\"parent\":0", "\"parent\":1"},
        {"Flag.json", "\"bone\":0", "\"bone\":9"},        {"Flag.json", "\"is\":[1.0]", "\"is\":[2.0]"},
        {"Flag.json", "\"target\":1", "\"target\":\"\""}, {"Flag.json", "\"seconds\":2", "\"seconds\":0"},
        {"Flag.atlas", "cloth ", "cloth 9999"},           {"Flag.atlas", "Flag.png", "Gone.png"},
    };
    for (const auto& [file, sound, damaged] : damages) {
        pack();
        std::string content = packer::readFile(root / "out/spine" / file);
        // A sound text that is not found makes replace throw, so no case can pass undamaged.
        packer::writeFile(root / "out/spine" / file, content.replace(content.find(sound), sound.size(), damaged));
        missing.clear();
        EXPECT_EQ(TolmiRes::createSkeletonByDataName("Flag")->boundingBox(), Rect()) << sound;
        EXPECT_THAT(missing, HasSubstr(file));
    }
}

TEST_F(FigureTest, ThePoolServesItsFirstEntryAndLiveFiguresOutlastIt)
{
    pack();
    const auto* first = TolmiRes::preloadSkeletonData("Flag", 0.5f).get();
    const auto second = TolmiRes::preloadSkeletonData("spine/Flag.json", "spine/Flag.atlas", 1);
    // Unloading goes by the bare name: with the extension the entry stays, while the lookups below
    // accept either.
    TolmiRes::unloadSkeletonDataByName("Flag.json");
    for (const char* name : {"Flag", "spine/Flag", "spine/Flag.json", "Flag.atlas"})
        EXPECT_EQ(TolmiRes::getPreloadedSkeletonDataByName(name).get(), first) << name;

    // The pool answers with its first entry, loaded at 0.5, whatever scale is asked for: at 0.8
    // the box below would be 160 high, not 100.
    Skeleton* flag = stage->add(TolmiRes::createSkeletonByDataName("Flag", 0.8f));
    flag->play("Wave");
    TolmiRes::unloadSkeletonDataByName("Flag");
    EXPECT_EQ(TolmiRes::getPreloadedSkeletonDataByName("Flag"), second);
    TolmiRes::unloadSkeletonData(second);
    EXPECT_TRUE(TolmiRes::preloadPool.empty());
    step(120);
    expectBox(flag, {0, -60, 10, 100});
}

} // namespace
} // namespace fair
