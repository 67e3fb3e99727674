/*
 * Checks how the game fetches its own promotion: the list of units, the pictures they name, the
 * reports of views and clicks, and what is kept on disk between runs. A local server answers for
 * the list and picture addresses; the tests set its answers, start the client and step the game
 * until no download is left. A picture passes through several states: downloaded or found on disk,
 * judged against the places that show it, stored, and made into a texture when it is needed.
 * Client keeps its state in static members, so a test that starts over calls end() first.
 */
#include "engine/platform/Store.h"
#include "engine/render/Texture.h"
#include "library/GlobalVar.h"
#include "library/TolmiRes.h"
#include "library/ads/Promotion.h"
#include "library/ads/TolmiCrossAdsDialog.h"
#include "library/ads/TolmiCrossAdsInterstitial.h"
#include "library/ads/TolmiCrossAdsSide.h"
#include "tests/library/ads/PromotionTest.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

namespace fair {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::UnorderedElementsAre;
using Client = TolmiCrossAds;

const std::string listPath = "/cross/v2/ads_request/app/android";
const Colour teal{46, 196, 182};

// The name goes into the JSON as it is, without escaping, so a test can pass text that is itself
// an escape sequence.
std::string unit(int id, const std::string& name, const std::string& path)
{
    return format(R"({"id_unit": %d, "name_unit": "%s", "url_image": "https://pictures.example%s"})", id, name.c_str(),
                  path.c_str());
}

class CrossAdsTest : public PromotionTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; then the server takes over both the address that gives
        // the list and the one that gives the pictures.
        PromotionTest::SetUp();
        server.emplace(std::vector<std::string>{settings::promotionServer, "https://pictures.example"});
    }

    void settle()
    {
        // A failed assertion in a helper ends the helper alone, so the calling test runs on after
        // a timeout.
        ASSERT_TRUE(stepUntil([] { return std::ranges::count(Client::_isDownloading, true) == 0; }));
    }

    // The answer has to be in place before the client starts, since starting asks for the list. On
    // return the list and its pictures have come or been refused.
    void launchWith(const std::string& units)
    {
        server->serve(listPath, {R"({"ads": [)" + units + "]}"});
        Client::initWithPackageName("app");
        settle();
    }

    std::optional<LoopbackServer> server;
    const std::string smallPicture = support::pngOf(Image::filled(20, 10, teal));
};

TEST_F(CrossAdsTest, FetchesPicturesAndReportsViewsAndClicks)
{
    server->serve("/new.png", {support::pngOf(Image::filled(40, 20, teal))});
    // A picture from an earlier run, 10 by 10, is shown until the downloaded one of 40 by 20 takes
    // its place.
    provide("icon_ads1", 0, {10, 10});
    EXPECT_EQ(Client::getSprite("icon_ads1")->size(), Size(10, 10));

    launchWith(unit(3, "icon_ads1", "/old.png") + "," + unit(7, "icon_ads1", "/new.png"));
    EXPECT_EQ(Client::getSprite("icon_ads1")->size(), Size(40, 20));
    EXPECT_TRUE(
        stepUntil([&] { return std::ranges::count(server->requests(), "/cross/v2/ads_view/7/app/android") == 1; }));
    EXPECT_THAT(server->requests(), testing::Not(Contains("/old.png"))) << "the last unit of a name is shown";
    Client::open("icon_ads1");
    EXPECT_THAT(links, testing::ElementsAre(clickAddress(7)));

    EXPECT_FALSE(Client::isLoaded("unknown"));
    // An unknown name gives a sprite without size, not a null pointer.
    EXPECT_EQ(Client::getSprite("unknown")->size(), Size());
}

TEST_F(CrossAdsTest, AFailedListIsRetriedUntilItArrivesAndThenNoMore)
{
    server->serve(listPath, {"Busy", 503});
    Client::initWithPackageName("app");
    int ticks = 0;
    // The callback is called over and over, and on the thread that steps the game, so it can touch
    // the client's state without a lock.
    Client::downloadFailScheduler(
        [&, main = std::this_thread::get_id()] {
            EXPECT_EQ(std::this_thread::get_id(), main);
            ++ticks;
            Client::retryDownload();
        },
        1);
    // Three requests are the first attempt and at least two retries.
    ASSERT_TRUE(stepUntil([&] { return server->requests().size() >= 3; }));

    // This unit names no picture, so after the list has arrived no request of any kind is due and
    // the count can be compared exactly.
    server->serve(listPath, {R"({"ads": [{"id_unit": 4, "name_unit": "late"}]})"});
    ASSERT_TRUE(stepUntil([] { return Client::getAdIdByName("late") == 4; }));
    const auto asked = server->requests().size();
    ticks = 0;
    // The callback still runs more than twenty times, but retryDownload() asks for nothing once
    // the list is there.
    ASSERT_TRUE(stepUntil([&] { return ticks > 20; }));
    EXPECT_EQ(server->requests().size(), asked);

    Client::end();
    // Lets a call that was already waiting when the client ended run out before the counting
    // starts again.
    step();
    ticks = 0;
    std::this_thread::sleep_for(20ms);
    step();
    EXPECT_EQ(ticks, 0);
}

TEST_F(CrossAdsTest, OnlyAWholePictureReplacesTheEarlierOne)
{
    // Units that the displays show, whose earlier pictures are kept until the list comes.
    const std::tuple<std::string, std::string, LoopbackServer::Answer> failures[] = {
        {"icon_ads1", "cut", {.body = std::string(9000, 'x'), .cutOff = true}},
        {"icon_ads2", "error", {"Sorry", 500}},
        {"icon_ads3", "part", {"x", 206}},
        {"icon_ads4", "huge", {std::string(5 << 20, 'x')}},
        {"exit_ads_id", "page", {"<html><body>Not here</body></html>", 200, "text/html"}},
        {"exit_ads_en", "empty", {""}},
    };
    // The empty unit in front lets each following one begin with a comma, and has to be tolerated
    // as an entry without name or address.
    std::string units = "{}";
    for (const auto& [name, path, answer] : failures) {
        provide(name, 0, {100, 50});
        server->serve("/" + path, answer);
        units += "," + unit(1, name, "/" + path);
    }
    // The units were all given the same picture, so the bytes of one serve to compare them all.
    const auto earlier = readFile(picturePath("icon_ads1"));

    launchWith(units);
    for (const auto& [name, path, answer] : failures) {
        EXPECT_THAT(server->requests(), Contains("/" + path));
        EXPECT_TRUE(readFile(picturePath(name)) == earlier) << name;
    }
}

TEST_F(CrossAdsTest, OnlyAPictureThatItsDisplaysCanShowAndThatDecodesIsKept)
{
    // The pictures lie on both sides of the limits: 130 by 147 for an icon and 2560 by 1600 for an
    // exit picture. One pixel more on either side of an exit picture is enough for refusal.
    const std::string photo = support::jpegOf(Image::filled(1366, 768, teal));
    const std::string icon = support::pngOf(Image::filled(116, 116, teal));
    struct Answer {
        std::string unit;
        std::string name;
        std::string body;
        bool kept;
    };
    std::vector<Answer> answers = {
        {"icon_ads1", "icon", icon, true},
        {"icon_ads2", "largest_icon", support::pngOf(Image::filled(130, 147, teal)), true},
        // Fewer pixels than the largest icon, but a side too long for its frame.
        {"icon_ads3", "square_icon", support::pngOf(Image::filled(138, 138, teal)), false},
        {"icon_ads4", "flat_icon", support::pngOf(Image::filled(1000, 19, teal)), false},
        {"exit_ads_en", "photo", photo, true},
        {"exit_ads_id", "claiming", support::claimingSize(photo, 16000, 16000), false},
        {"exit_ads_en", "largest", support::pngOf(Image::filled(2560, 1600, teal)), true},
        {"exit_ads_id", "wider", support::pngOf(Image::filled(2561, 100, teal)), false},
        {"exit_ads_en", "taller", support::pngOf(Image::filled(100, 1601, teal)), false},
        {"icon_ads1", "page", "<html><body>Not here</body></html>", false},
        {"icon_ads2", "cut", icon.substr(0, icon.size() / 2), false},
        {"icon_ads3", "empty", "", false},
    };
    std::size_t turn = 0;
    for (auto& [name, bytes] : support::hostilePictures()) {
        // Deals the malformed pictures out over the displayed units in turn, because a picture
        // under any other name would not be fetched and so not be judged.
        const std::string_view any = promotion::displayedUnits[turn++ % promotion::displayedUnits.size()];
        answers.push_back({std::string(any), "hostile_" + name, std::move(bytes), false});
    }

    // In rounds of a list that names each unit once, each on a folder of its own.
    for (bool first = true; !answers.empty(); first = false) {
        // Takes the first remaining answer of each unit and leaves the others in order. For
        // icon_ads1 that is the good icon in the first round, with the web page left for a later
        // one. An empty round accepts whatever comes first, so the list shrinks each time and the
        // loop ends.
        std::vector<Answer> round;
        for (auto answer = answers.begin(); answer != answers.end();)
            if (std::ranges::count(round, answer->unit, &Answer::unit) == 0) {
                round.push_back(std::move(*answer));
                answer = answers.erase(answer);
            } else {
                ++answer;
            }
        Client::end();
        // A picture kept from the round before would otherwise make a refused one look stored.
        std::filesystem::remove_all(writableFolder() + "internal");
        std::string units = "{}";
        for (const auto& [unitName, name, body, kept] : round) {
            server->serve("/" + name, {body});
            units += "," + unit(1, unitName, "/" + name);
        }
        launchWith(units);
        for (const auto& [unitName, name, body, kept] : round) {
            EXPECT_THAT(server->requests(), Contains("/" + name));
            EXPECT_EQ(fileExists(picturePath(unitName)), kept) << name;
            EXPECT_EQ(Client::isKept(unitName), kept) << name;
        }
        // In the first round the exit picture of the language in use is the one with the false
        // size, so there is nothing to show at the exit.
        if (!first)
            continue;
        // The menu asks with the plain exit dialog, and the end of a visit goes on at once.
        EXPECT_FALSE(TolmiCrossAdsDialog::isExitAdsLoaded());
        int closings = 0;
        TolmiCrossAdsInterstitial::showInterstitial([&](Node*) { ++closings; });
        // Without a picture the closing callback runs at once, and once only; a visit that waited
        // for it would otherwise hang.
        EXPECT_EQ(closings, 1);
    }
}

TEST_F(CrossAdsTest, APictureThatItsDisplaysWouldShowAsNothingIsRefusedAtEveryWindow)
{
    struct Shape {
        const char* unit;
        Size pixels;
        bool kept;
        /// Where downloaded pictures are drawn at half their size.
        bool halfSize = false;
    };
    // A tenth of it or less would show on the page, or a side would be drawn under 8 pixels. The side panel draws the
    // whole icon, smaller where it would reach beyond its slot.
    const Shape shapes[] = {
        {"exit_ads_id", {2560, 1600}, true},   {"exit_ads_id", {1280, 800}, true},
        {"exit_ads_id", {640, 360}, true},     {"exit_ads_id", {300, 1600}, true},
        {"exit_ads_id", {2560, 400}, true},    {"exit_ads_id", {2560, 1}, false},
        {"exit_ads_id", {1, 1600}, false},     {"exit_ads_id", {2560, 140}, false},
        {"exit_ads_id", {10, 1600}, false},    {"icon_ads1", {130, 147}, true},
        {"icon_ads1", {116, 116}, true},       {"icon_ads1", {20, 20}, true},
        {"icon_ads1", {260, 294}, true, true}, {"icon_ads1", {130, 1}, false},
        {"icon_ads1", {1, 147}, false},        {"icon_ads1", {130, 3}, false},
        {"icon_ads1", {2, 147}, false},        {"icon_ads1", {260, 6}, false, true},
    };
    // Encoded once, as the same files are used at all three window sizes.
    std::vector<std::string> files;
    for (const auto& shape : shapes)
        files.push_back(support::pngOf(Image::filled(shape.pixels.width, shape.pixels.height, teal)));
    // Judges one picture from a clean start: no running client and no stored files, so the answer
    // depends on this file, the window and the phone alone.
    const auto keeps = [&](const std::string& name, const std::string& file) {
        Client::end();
        std::filesystem::remove_all(writableFolder() + "internal");
        server->serve("/shape", {file});
        launchWith(unit(1, name, "/shape"));
        return Client::isKept(name);
    };
    // A new launch answers for the phone, unless the stand-in is made again after it.
    const auto relaunch = [&](Size window) {
        launch(window);
        phone.emplace();
    };
    for (const Size window : {Size(1366, 768), Size(1024, 768), Size(2560, 1600)}) {
        relaunch(window);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const Shape& shape = shapes[i];
            // The answer has to be defined before the launch inside keeps(), because the picture
            // is judged during it. The flag is copied into the callback.
            phone->define(javaClass::device, "getDeviceCapabilityCode",
                          [half = shape.halfSize] { return half ? 1 : 0; });
            EXPECT_EQ(keeps(shape.unit, files[i]), shape.kept)
                << shape.unit << " " << shape.pixels.width << " x " << shape.pixels.height << " at " << window.width;
        }
    }

    // The page would draw it 14 pixels wide, but the dialog's frame leaves it 6.
    relaunch({1366, 768});
    // 30 by 1600 stretched to 768 high is 14.4 wide. Twice the width gives about 12 pixels in the
    // dialog's frame, which is above the 8 that a side needs.
    EXPECT_FALSE(keeps("exit_ads_id", support::pngOf(Image::filled(30, 1600, teal))));
    EXPECT_TRUE(keeps("exit_ads_id", support::pngOf(Image::filled(60, 1600, teal))));
    // The column would draw it 10 pixels high, but a tablet's row along the top draws it at seven tenths.
    const std::string flatIcon = support::pngOf(Image::filled(130, 10, teal));
    EXPECT_TRUE(keeps("icon_ads1", flatIcon));
    phone->define(javaClass::device, "isTablet", [] { return true; });
    // Seven tenths of 10 is 7, just under the 8 pixels.
    EXPECT_FALSE(keeps("icon_ads1", flatIcon));
}

TEST_F(CrossAdsTest, BeforeTheGamesPicturesAreUnpackedAnIconIsJudgedAsThePanelWillDrawIt)
{
    using Side = TolmiCrossAdsSide;
    // Collects the room for an icon at three edges, so that it can be measured with and without
    // the game's pictures and compared edge by edge.
    const auto rooms = [] {
        std::vector<promotion::IconRoom> all;
        for (const auto edge : {Side::LEFT, Side::TOP, Side::BOTTOM})
            all.push_back(Side::iconRoom(edge));
        return all;
    };
    const auto drawn = rooms();
    const std::string unpacked = TolmiRes::respath;
    // A root that does not exist yet, as on a first start when promotion is fetched while the
    // resources are still packed.
    TolmiRes::respath = writableFolder() + "nothing-yet/";
    const auto beforehand = rooms();
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(beforehand[i].slot, drawn[i].slot) << "edge " << i;

    // With buttons of no size a row's slot would be 20 units wide, and this icon drawn 6 high.
    server->serve("/flat", {support::pngOf(Image::filled(130, 40, teal))});
    // Reducing 130 to 20 would bring the height of 40 down to about 6, under the limit of 8, and
    // the icon would be refused for good.
    launchWith(unit(1, "icon_ads1", "/flat"));
    EXPECT_TRUE(Client::isKept("icon_ads1"));
    EXPECT_TRUE(engine::store().getBool("assetLoaded")) << "nothing was asked for";
    // The root is shared with the rest of the program, so it is put back.
    TolmiRes::respath = unpacked;
}

TEST_F(CrossAdsTest, WhereIconsAreDrawnAtHalfSizeTheyMayHaveTwiceTheSides)
{
    // With this answer the limit of 130 by 147 becomes 260 by 294. The second picture is one pixel
    // too wide, although its height is well within bounds.
    phone->define(javaClass::device, "getDeviceCapabilityCode", [] { return 1; });
    server->serve("/fits", {support::pngOf(Image::filled(260, 294, teal))});
    server->serve("/wide", {support::pngOf(Image::filled(261, 200, teal))});
    launchWith(unit(1, "icon_ads1", "/fits") + "," + unit(2, "icon_ads2", "/wide"));
    EXPECT_TRUE(Client::isLoaded("icon_ads1"));
    EXPECT_FALSE(Client::isLoaded("icon_ads2"));
}

TEST_F(CrossAdsTest, AnExitPictureKeepsNoMorePixelsThanThePageShowsAndIsStillDrawnAtItsOwnSize)
{
    GlobalVar::language = GlobalVar::English;
    server->serve("/large", {support::pngOf(Image::filled(2560, 1440, teal))});
    const Rect window = director().view().viewport();
    // The client is ended and launched again for each kind of device, because the size to keep is
    // decided when the picture comes in.
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        TolmiCrossAds::end();
        phone->define(javaClass::device, "isTablet", [tablet] { return tablet; });
        launchWith(unit(1, "exit_ads_en", "/large"));
        ASSERT_TRUE(stepUntil([] { return Client::isLoaded("exit_ads_en"); }));

        // The page stretches it over the window's height, or a tablet's width.
        const Sprite* sprite = Client::getSprite("exit_ads_en");
        // For a window 768 pixels high, a phone keeps 2560 by 1440 as about 1365 by 768. Rounding
        // to whole pixels shifts the proportions slightly, hence the tolerance below.
        const Size kept = sprite->picture().texture->size();
        EXPECT_EQ(tablet ? kept.width : kept.height, tablet ? window.width : window.height);
        EXPECT_NEAR(kept.width / kept.height, 2560.f / 1440, 0.01f);
        // The sprite still measures as the full picture would, so layouts that scale it by its own
        // size are not affected by the smaller texture.
        EXPECT_EQ(sprite->size(), Size(2560, 1440) * (1 / director().view().contentScale()));
    }
}

TEST_F(CrossAdsTest, PicturesStoredByEarlierRunsAreJudgedAgainAndTheRefusedDeleted)
{
    const std::string good = support::pngOf(Image::filled(20, 10, teal));
    // Two that pass and two that do not: the JPEG is accepted although its file name ends in .png,
    // 138 is wider than an icon may be, and the last file lacks its final 20 bytes, which include
    // the closing chunk.
    std::vector<std::pair<std::string, std::string>> stored = {
        {"icon_ads1", good},
        {"exit_ads_id", support::jpegOf(Image::filled(64, 64, teal))},
        {"icon_ads2", support::pngOf(Image::filled(138, 138, teal))},
        {"icon_ads3", good.substr(0, good.size() - 20)},
    };
    makeFolders(writableFolder() + "internal");
    for (const auto& [name, bytes] : stored) {
        writeFile(picturePath(name), bytes);
        // A file on disk is not shown merely because it is there; it has to be judged after the
        // start.
        EXPECT_FALSE(Client::isLoaded(name)) << "unjudged: " << name;
    }

    // The server is down, so only what was stored can be shown.
    server->serve(listPath, {"Busy", 503});
    Client::initWithPackageName("app");
    const auto kept = [](const std::string& name) { return name == "icon_ads1" || name == "exit_ads_id"; };
    // Waits for both outcomes, the good pictures being loaded and the others gone from the disk,
    // since the judging goes on while the game is stepped.
    EXPECT_TRUE(stepUntil([&] {
        return std::ranges::all_of(stored, [&](const auto& picture) {
            const std::string& name = picture.first;
            return kept(name) ? Client::isLoaded(name) : !fileExists(picturePath(name));
        });
    }));
    for (const auto& [name, bytes] : stored)
        EXPECT_EQ(Client::isLoaded(name), kept(name)) << name;
    EXPECT_EQ(Client::getSprite("icon_ads1")->size(), Size(20, 10));

    // What a lying server may have left, under the names of units that the displays show, two at a time.
    const auto hostile = support::hostilePictures();
    for (std::size_t i = 0; i < hostile.size(); i += 2) {
        Client::end();
        std::vector<std::string> names;
        // The second place is skipped when the number of pictures is odd, as the upper bound stops
        // at the end of the list.
        for (std::size_t j = i; j < std::min(i + 2, hostile.size()); ++j) {
            const std::string name = j == i ? "exit_ads_en" : "icon_ads4";
            writeFile(picturePath(name), hostile[j].bytes);
            names.push_back(name);
        }
        Client::initWithPackageName("app");
        EXPECT_TRUE(stepUntil([&] {
            return std::ranges::none_of(names, [](const std::string& name) { return fileExists(picturePath(name)); });
        })) << hostile[i].name;
        // Asks isKept() and not isLoaded(), because the English exit picture is not a texture
        // under the other language and would pass the weaker question without having been judged.
        for (const std::string& name : names)
            EXPECT_FALSE(Client::isKept(name)) << name;
    }
}

TEST_F(CrossAdsTest, StoredPicturesLargerThanADownloadOrOfUnitsNoLongerNamedAreDeletedUnread)
{
    const std::string good = support::pngOf(Image::filled(20, 10, teal));
    makeFolders(writableFolder() + "internal");
    writeFile(picturePath("icon_ads1"), good);
    writeFile(picturePath("icon_ads2"), good);
    // The padding brings the file to 4,194,305 bytes, one more than the 4 MiB a download may have.
    // It begins with a whole, good picture, so its length is the reason for deleting it.
    writeFile(picturePath("exit_ads_id"), good + std::string((4 << 20) - good.size() + 1, '\0'));
    // A unit that no display shows, and a sparse file of 2 GiB that would take that much to read.
    writeFile(picturePath("retired"), good);
    {
        std::ofstream sparse(picturePath("exit_ads_en"), std::ios::binary);
        sparse << good;
        // Moving to the last position and writing one byte gives a length of exactly 2 GiB, while
        // the disk holds little more than the picture. The block closes the stream, so the file is
        // complete before the client looks at it.
        sparse.seekp((std::streamoff{2} << 30) - 1);
        sparse.put('\0');
    }

    server->serve(listPath, {"Busy", 503});
    Client::initWithPackageName("app");
    ASSERT_TRUE(stepUntil([&] { return Client::isLoaded("icon_ads1") && Client::isLoaded("icon_ads2"); }));
    settle();
    for (const char* deleted : {"exit_ads_id", "exit_ads_en", "retired"})
        EXPECT_FALSE(fileExists(picturePath(deleted))) << deleted;

    // Once the list has come, what it does not name goes too.
    server->serve("/p", {smallPicture});
    // The new list names icon_ads1 alone, so the picture of icon_ads2, good as it is, has lost its
    // unit and is deleted.
    launchWith(unit(1, "icon_ads1", "/p"));
    EXPECT_TRUE(stepUntil([&] { return !fileExists(picturePath("icon_ads2")); }));
    EXPECT_TRUE(Client::isLoaded("icon_ads1"));
    EXPECT_FALSE(Client::isKept("icon_ads2"));
}

TEST_F(CrossAdsTest, NothingLeftAtAStoredNameIsFollowedReadWrittenThroughOrWaitedOnOrKeepsItsUnitFromStoring)
{
    namespace fs = std::filesystem;
    const support::TempFolder outside;
    const std::string picture = outside.write("picture.png", smallPicture);
    outside.write("folder/unit_icon_ads1_ads.png", smallPicture);
    // A picture of what lies outside the game's folder, compared at the end to show that nothing
    // there was changed, added or removed.
    const auto untouched = support::entriesUnder(outside.path());
    makeFolders(writableFolder() + "internal");
    // At the stored names and the drafts' names: links to a file and to a folder outside, a hard link to a picture
    // outside, a pipe that nobody writes to, folders (one holding a link outside), and a draft of a storing cut short.
    fs::create_symlink(picture, picturePath("exit_ads_id"));
    // A hard link shares its content with the file outside, so writing into it in place would
    // change both. The name has to be given a new file instead.
    fs::create_hard_link(picture, picturePath("exit_ads_en"));
    fs::create_symlink(outside.path("folder"), picturePath("icon_ads1") + ".new");
    // Opening a pipe for reading waits until somebody writes, so a client that simply opened the
    // draft's name would stop here.
    ASSERT_EQ(mkfifo((picturePath("icon_ads2") + ".new").c_str(), 0600), 0);
    fs::create_directories(picturePath("icon_ads3") + "/inner");
    fs::create_symlink(outside.path("folder"), picturePath("icon_ads3") + "/inner/link");
    fs::create_directory(picturePath("icon_ads4") + ".new");
    // The list has a stored name and a draft of its own, and here folders occupy both.
    fs::create_directory(writableFolder() + "internal/TLMAds.json");
    fs::create_directory(writableFolder() + "internal/TLMAds.json.new");
    writeFile(picturePath("gone") + ".new", smallPicture);

    // Until the list comes only what was stored could show, and none of it is a picture of the game's.
    server->serve(listPath, {"Busy", 503});
    Client::initWithPackageName("app");
    EXPECT_TRUE(stepUntil([&] {
        // The link is examined by itself, since a plain exists() would follow it to the picture
        // outside, which is meant to stay.
        return !fs::exists(fs::symlink_status(picturePath("exit_ads_id"))) && !fs::exists(picturePath("exit_ads_en")) &&
               !fs::exists(picturePath("gone") + ".new");
    }));
    EXPECT_FALSE(Client::isKept("exit_ads_id"));
    EXPECT_FALSE(Client::isKept("exit_ads_en"));

    // Its width of 30 differs from the 20 of the pictures left behind, so what is shown later can
    // be told from them.
    const std::string downloaded = support::pngOf(Image::filled(30, 10, teal));
    server->serve("/p", {downloaded});
    const std::vector<std::string> names = {"icon_ads1", "icon_ads2",   "icon_ads3",
                                            "icon_ads4", "exit_ads_id", "exit_ads_en"};
    std::string units = "{}";
    for (const std::string& name : names)
        units += "," + unit(1, name, "/p");
    launchWith(units);
    // One more than the names, for the empty unit at the front of the list.
    EXPECT_EQ(Client::adsVector.size(), names.size() + 1) << "the list was stored";
    std::map<std::string, std::string> stored = {{"TLMAds.json", R"({"ads": [)" + units + "]}"}};
    for (const std::string& name : names) {
        EXPECT_TRUE(Client::isKept(name)) << name;
        stored["unit_" + name + "_ads.png"] = downloaded;
    }
    EXPECT_EQ(Client::getSprite("icon_ads3")->size(), Size(30, 10));
    // Compares the folder's whole content, so a leftover draft, pipe or inner folder fails the
    // test just as a missing picture does.
    EXPECT_EQ(support::entriesUnder(writableFolder() + "internal"), stored);
    EXPECT_EQ(support::entriesUnder(outside.path()), untouched);
}

TEST_F(CrossAdsTest, WithALinkAtTheFolderOfStoredPicturesTheyAreStoredAfreshInTheGamesOwnFolder)
{
    namespace fs = std::filesystem;
    const support::TempFolder outside;
    outside.write("stored/unit_icon_ads1_ads.png", smallPicture);
    outside.write("stored/unit_icon_ads2_ads.png.new", smallPicture);
    outside.write("stored/unit_retired_ads.png", smallPicture);
    outside.write("stored/TLMAds.json", "{}");
    outside.write("elsewhere/unit_icon_ads1_ads.png", smallPicture);
    const auto untouched = support::entriesUnder(outside.path());
    // The folder has to go first, because a link cannot be created at a name that exists.
    fs::remove_all(writableFolder() + "internal");
    fs::create_symlink(outside.path("stored"), writableFolder() + "internal");
    // The folder that they are stored in instead is looked at the same way.
    fs::create_symlink(outside.path("elsewhere"), writableFolder() + "promotion");

    const std::string downloaded = support::pngOf(Image::filled(30, 10, teal));
    server->serve("/p", {downloaded});
    const std::string units = unit(1, "icon_ads1", "/p") + "," + unit(2, "icon_ads2", "/p");
    launchWith(units);
    EXPECT_TRUE(Client::isLoaded("icon_ads1"));
    EXPECT_TRUE(Client::isLoaded("icon_ads2"));
    EXPECT_EQ(Client::getSprite("icon_ads1")->size(), Size(30, 10));
    EXPECT_EQ(support::entriesUnder(outside.path()), untouched);
    // The link at the first folder is left where it is, while the one at the second has given way
    // to a real folder with the list and both pictures.
    EXPECT_TRUE(fs::is_symlink(writableFolder() + "internal"));
    EXPECT_EQ(support::entriesUnder(writableFolder() + "promotion"),
              (std::map<std::string, std::string>{{"TLMAds.json", R"({"ads": [)" + units + "]}"},
                                                  {"unit_icon_ads1_ads.png", downloaded},
                                                  {"unit_icon_ads2_ads.png", downloaded}}));
}

TEST_F(CrossAdsTest, OnlyTheExitPictureOfTheLanguageInUseIsATextureAndTheOtherIsMadeWhenItChanges)
{
    server->serve("/id", {support::pngOf(Image::filled(64, 32, teal))});
    server->serve("/en", {support::pngOf(Image::filled(32, 64, teal))});
    launchWith(unit(1, "exit_ads_id", "/id") + "," + unit(2, "exit_ads_en", "/en"));
    // Both pictures are fetched and stored, but a texture is made only for the language in use,
    // which saves the memory of a large picture that cannot be shown.
    ASSERT_TRUE(stepUntil([] { return Client::isKept("exit_ads_en"); }));
    EXPECT_TRUE(Client::isLoaded("exit_ads_id"));
    EXPECT_FALSE(Client::isLoaded("exit_ads_en")) << "kept, but not a texture";
    EXPECT_TRUE(spritesOf("unit_exit_ads_en").empty());

    // The list is not fetched again: the other picture comes from what was kept, and the two
    // change places as texture and stored file.
    GlobalVar::setLanguage(GlobalVar::English);
    ASSERT_TRUE(stepUntil([] { return Client::isLoaded("exit_ads_en"); }));
    EXPECT_FALSE(Client::isLoaded("exit_ads_id"));
    EXPECT_TRUE(Client::isKept("exit_ads_id"));
    const Sprite* picture = Client::getSprite("exit_ads_en");
    EXPECT_EQ(picture->picture().texture->size(), Size(32, 64));

    // Its pixels are given once, and then the renderer keeps them.
    EXPECT_FALSE(picture->picture().texture->decode().isEmpty());
    // The first decode() hands the pixels over, so a second has nothing left to give and no copy
    // stays in memory beside the renderer's.
    EXPECT_TRUE(picture->picture().texture->decode().isEmpty());
}

TEST_F(CrossAdsTest, AHostileListWritesNothingItShouldNot)
{
    server->serve("/p", {smallPicture});
    // Names that climb out of the folder, hold a backslash, run to 5000 characters or look like
    // format directives stand beside local and FTP addresses, values of the wrong type and entries
    // that are not objects. The last unit is a proper one and still has to get through.
    launchWith(unit(1, "/../../escaped", "/never") + "," + unit(2, R"(a\\b)", "/never") + "," +
               unit(3, std::string(5000, 'n'), "/p") + R"(,
        {"name_unit": "local", "url_image": "file:///etc/passwd"},
        {"name_unit": "ftp", "url_image": "ftp://pictures.example/never"},
        {"id_unit": "9", "name_unit": "typed", "url_image": ["x"]},
        {"id_unit": 1e30, "name_unit": 5}, 7, null, [], )" +
               unit(8, "%s%n", "/p") + "," + unit(9, "icon_ads1", "/p"));

    // Entries that are not objects count as well: seven objects of various kinds, a number, a null
    // and an empty list come before the last two units.
    EXPECT_EQ(Client::adsVector.size(), 12u);
    // An id given as text is not converted, so it reads as 0.
    EXPECT_EQ(Client::getAdIdByName("typed"), 0);
    // Three units name /p, yet it is asked for once, as icon_ads1 is the one among them that a
    // display shows.
    EXPECT_THAT(server->requests(), UnorderedElementsAre(listPath, "/p"));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(writableFolder() + "internal"))
        files.push_back(entry.path().filename());
    EXPECT_THAT(files, UnorderedElementsAre("TLMAds.json", "unit_icon_ads1_ads.png"));

    // The first text opens 250,000 lists inside one another, which a parser that recursed without
    // a limit would not survive. The others are well formed but hold no list of units, or are
    // empty.
    for (const std::string& list :
         {std::string(250'000, '['), std::string("[]"), std::string(R"({"ads": 1})"), std::string()}) {
        server->serve(listPath, {list});
        Client::initWithPackageName("app");
        settle();
        EXPECT_TRUE(Client::adsVector.empty());
        // The server did answer, so this does not count as a failed download, and the units of the
        // previous list are gone as well.
        EXPECT_FALSE(Client::_isFailedDownload);
    }
}

TEST_F(CrossAdsTest, PicturesThatFindNoRoomBesideOthersAreAskedForAgain)
{
    // Each icon's answer takes nearly 4 MiB at its first bytes, and the exit pictures more than 1 MiB each: together
    // they pass the room that the pictures share, so some must wait for others to go.
    Image photo = Image::filled(700, 700, teal);
    // A simple generator with a fixed start gives the same noise on each run. Noise hardly
    // compresses: 700 by 700 pixels of three random bytes are 1,470,000 bytes, more than the 1 MiB
    // checked below, where a plain colour would shrink to almost nothing.
    std::ranges::generate(photo.pixels, [state = 1u]() mutable {
        const auto next = [&] { return static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24); };
        return Colour{next(), next(), next(), 255};
    });
    const std::string large = support::pngOf(photo);
    ASSERT_GT(large.size(), 1u << 20);
    server->serve("/large", {large});
    // A hundred bytes below the size limit, so the answer is received whole and is refused only
    // when it turns out not to be a picture.
    server->serve("/junk", {std::string((4 << 20) - 100, 'j')});
    std::string units = unit(1, "exit_ads_id", "/large") + "," + unit(2, "exit_ads_en", "/large");
    for (const char* icon : promotion::iconUnits)
        units += "," + unit(3, icon, "/junk");
    launchWith(units);
    // Both exit pictures arrive in the end, whichever of them had to wait for the junk to be
    // dropped.
    EXPECT_TRUE(Client::isKept("exit_ads_id"));
    EXPECT_TRUE(Client::isKept("exit_ads_en"));
    EXPECT_FALSE(Client::isKept("icon_ads1"));
}

TEST_F(CrossAdsTest, AListOfAnyLengthFetchesOnlyThePicturesThatTheDisplaysShow)
{
    server->serve("/p", {smallPicture});
    // Stored by an earlier game that kept what no display shows.
    makeFolders(writableFolder() + "internal");
    writeFile(picturePath("more"), smallPicture);
    std::string units = unit(1, "exit_ads_id", "/p");
    // Adds 600 units that no display shows, 300 names of their own and 300 that share the name of
    // the stored picture.
    for (int i = 1; i <= 300; ++i)
        units += "," + unit(i, format("more%d", i), "/more") + "," + unit(i, "more", "/more");
    launchWith(units + "," + unit(2, "icon_ads1", "/p"));

    EXPECT_EQ(std::ranges::count(server->requests(), "/p"), 2);
    EXPECT_THAT(server->requests(), testing::Not(Contains("/more")));
    EXPECT_TRUE(Client::isLoaded("exit_ads_id"));
    EXPECT_TRUE(Client::isLoaded("icon_ads1"));
    EXPECT_FALSE(Client::isKept("more"));
    // The list does name this unit, but that does not save its file, because no display would show
    // it.
    EXPECT_FALSE(fileExists(picturePath("more")));
    // The units are still known by name; it is their pictures that are left out.
    EXPECT_EQ(Client::getAdIdByName("more300"), 300);
}

} // namespace
} // namespace fair
