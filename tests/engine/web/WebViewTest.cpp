/*
 * Drives a WebView on a real stage against a loopback server, and judges it by the callbacks it
 * makes, the pixels it draws and the requests that reach the server. The fixture's callbacks
 * append to one record, which outcome waits on and empties, so a test compares just what happened
 * since it last looked. Time is a field that tests move by hand, which lets timeouts be counted in
 * frames. Some tests leave the view out and run PageFiles or PageReading directly, with hooks that
 * hold a reading at a known place until it is abandoned.
 */
#include "engine/web/WebView.h"

#include "engine/base/Worker.h"
#include "engine/platform/Files.h"
#include "engine/render/Offscreen.h"
#include "engine/web/Address.h"
#include "engine/web/PageReading.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Patience.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Text.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

using support::repeated;

// The server answers for this address. report cuts it off, so records and expectations hold bare
// paths.
const std::string site = "https://site.example";

/// A view of 400 x 300 in the upper-left corner of the screen, so that a pixel of the page is a pixel of the frame.
class WebViewTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        // The stage's y runs upwards. Centred at 200, 618, the view covers 0 to 400 across and 468
        // to 768 up, the range in which touches given in stage coordinates must lie.
        view = stage->add(make<WebView>(Size{400, 300}, testFont), {.at = {{200, 618}}});
        // An address with "refused" in it is reported and then turned down, so a test can see that
        // a link was taken without a page being loaded.
        view->onShouldStartLoading = [this](WebView*, const std::string& url) {
            report("start", url);
            return url.find("refused") == url.npos;
        };
        view->onDidFinishLoading = [this](WebView*, const std::string& url) { report("finish", url); };
        view->onDidFailLoading = [this](WebView*, const std::string& url) { report("fail", url); };
        // The clock is static and this lambda holds the fixture, so TearDown has to put the real
        // clock back before the fixture goes.
        WebView::clock = [this] { return now; };
    }
    void TearDown() override
    {
        WebView::clock = std::chrono::steady_clock::now;
        StageTest::TearDown();
    }

    void report(const std::string& what, const std::string& url)
    {
        // Addresses elsewhere, such as file: or mailto:, are recorded whole.
        record += what + ' ' + url.substr(url.starts_with(site) ? site.size() : 0) + ';';
    }

    /// Waits for a load to end, and gives what the callbacks have heard since the last time.
    std::string outcome()
    {
        // The space after the word matches how report writes an entry. If neither word comes in
        // time, the expectation fails and the record so far is still returned and emptied.
        EXPECT_TRUE(
            stepUntil([&] { return record.find("finish ") != record.npos || record.find("fail ") != record.npos; }));
        return std::exchange(record, "");
    }

    void serve(const std::string& path, const std::string& html)
    {
        // Without margins, and with links as blocks 50 pixels high, positions can be worked out:
        // the second link of a page covers rows 50 to 99, unless it is styled otherwise.
        server.serve(path, {.body = "<style>body {margin: 0} a {display: block; height: 50px}</style>" + html,
                            .contentType = "text/html"});
    }

    std::string open(const std::string& url)
    {
        view->load(url.starts_with('/') ? site + url : url);
        return outcome();
    }

    /// In pixels of the frame.
    void drag(Vec2 from, Vec2 to)
    {
        // Touches are given to the input in stage coordinates, so frame pixels are converted
        // first.
        director().input().pressTouch(director().view().toDesign(from));
        director().input().moveTouch(director().view().toDesign(to));
        step(30);
        director().input().releaseTouch(director().view().toDesign(to));
        step(2);
    }
    // A press and a release at the same pixel, with no way between them.
    void tap(Vec2 pixel) { drag(pixel, pixel); }
    // Captures a whole new frame for one pixel, so a test that needs many from the same moment
    // keeps its own capture.
    Colour pixelAt(int x, int y) { return screen.capture().at(x, y); }

    support::LogCapture log;
    support::TempFolder folder;
    LoopbackServer server{{site}};
    Offscreen screen;
    // The stage holds the view. After removeFromParent this pointer may dangle and must not be
    // used.
    WebView* view = nullptr;
    /// What the view's clock says, moved on only by hand, so that frames of known length can be stepped through.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
};

TEST_F(WebViewTest, DrawsTextPicturesAndStyleSheetsInsideItsBox)
{
    Image::filled(40, 30, green).savePng(folder.path("green.png"));
    server.serve("/art/green.png", {.body = *readFile(folder.path("green.png"))});
    // The sheet imports itself, so the load can only finish if a sheet already asked for is not
    // followed again. The import after it must still be read.
    server.serve("/css/main.css", {.body = "@import url(main.css); @import url(more.css); div {height: 50px}"});
    server.serve("/css/more.css",
                 {.body = "#tiled {background: url(../art/green.png)} #wide {width: 900px; background: #f00}"
                          "#round {width: 50px; border: 5px solid #00f; border-radius: 30px; background: #f00}"});
    serve("/apps/page", "<link rel=stylesheet href=/css/main.css><div><img src='../art/green.png'><img src=gone.png>"
                        "<img src='file://" +
                            folder.path("green.png") +
                            "'></div><div id=tiled></div><div id=wide></div>"
                            "<div id=round></div><div style='color: #00f; font-size: 40px'>Hello</div><div id=wide "
                            "style='height: 500px'></div>");
    // A redirect asks onShouldStartLoading again for its target, and finish names the address
    // reached, not the one asked for.
    server.serve("/moved", {.status = 302, .location = site + "/apps/page"});
    ASSERT_EQ(open("/moved"), "start /moved;start /apps/page;finish /apps/page;");

    const Image frame = screen.capture();
    // The boxes follow one another down the page: pictures at 0 to 50, the tiled one to 100, the
    // wide one to 150, the round one to 210, as its borders add 10 to its 50, and the text to 260.
    // The last box would reach 760, so black at row 302 shows that the view cuts it off.
    const std::tuple<int, int, Colour, const char*> expected[] = {
        {20, 15, green, "picture"},
        {60, 15, colours::white, "a local file is not shown"},
        {390, 95, green, "tiled background of an imported sheet"},
        {398, 125, red, "background"},
        {402, 125, colours::black, "cut at the right"},
        {200, 302, colours::black, "cut at the bottom"},
        {30, 152, blue, "border"},
        {30, 180, red, "inside the border"},
        {2, 152, colours::white, "rounded corner"},
    };
    for (const auto& [x, y, colour, what] : expected)
        EXPECT_EQ(frame.at(x, y), colour) << what;
    // The pointers span whole rows of the frame from 212 to 259, which works because its pixels
    // lie in one run, row after row. A count is enough, as the exact shapes depend on the font.
    EXPECT_GT(std::count(&frame.at(0, 212), &frame.at(0, 260), blue), 200) << "text";
    EXPECT_EQ(screen.capture().pixels, frame.pixels) << "drawn from the words' sheet as from their own textures";
}

TEST_F(WebViewTest, ADragScrollsATapFollowsALinkAndBackReturnsToThePlace)
{
    // The links lie at 0 to 50, 50 to 100, 100 to 500 and 500 to 550. In a view of 300 the page
    // can scroll by 250 at most.
    serve("/first", "<a href=refused></a><a href='#end'></a><a href=nowhere style='height: 400px'></a>"
                    "<a href=second id=end style='background: #f00'></a>");
    serve("/second", "<a style='background: #0f0'></a>");
    open("/first");
    tap({10, 25});
    // Just right of the view, level with the link to "nowhere". It would show in the record if the
    // view took touches outside its box.
    tap({410, 125});
    EXPECT_EQ(std::exchange(record, ""), "start /refused;");

    // The finger goes 280 up, but the page stops at 250, so the last row shows row 549 of the
    // page, in the red link.
    drag({10, 290}, {10, 10});
    EXPECT_EQ(pixelAt(10, 299), red) << "stops at the page's end";
    drag({10, 10}, {10, 290});
    EXPECT_EQ(pixelAt(10, 299), colours::white);
    // The link to #end scrolls as far as the page allows, which puts the red link at 250 to 300,
    // under the next tap. A jump within the page reports no start.
    tap({10, 75});
    tap({10, 275});
    EXPECT_EQ(outcome(), "start /second;finish /second;");
    EXPECT_EQ(pixelAt(10, 25), green);

    // Loads the address that is already open. If that counted as a step, going back would lead to
    // /second again.
    open("/second");
    view->goBack();
    EXPECT_EQ(outcome(), "start /first;finish /first;") << "a reload is no step of the history";
    // The place is restored too: row 275 shows row 525 of the page, which needs the scroll of 250
    // from before.
    EXPECT_EQ(pixelAt(10, 275), red);
    EXPECT_FALSE(view->canGoBack());
    // Neither the refused link nor the jump to #end has sent a request.
    EXPECT_THAT(server.requests(), testing::ElementsAre("/first", "/second", "/second", "/first"));

    view->setVisible(false);
    tap({10, 275});
    EXPECT_EQ(record, "");
}

TEST_F(WebViewTest, AnInlineLinkIsTakenWhereItsWordsLie)
{
    // Served without the fixture's style, which would turn the link into a block. The inline block
    // covers 100 to 200 across, so the link's words start at 200, on a line that begins at row 40.
    // The taps fall just left of them, on them and below them.
    server.serve("/inline", {.body = "<body style='margin: 0'><div style='margin: 40px 0 0 100px'>"
                                     "<span style='display: inline-block; width: 100px'>x</span><a href=refused>link "
                                     "words</a></div>",
                             .contentType = "text/html"});
    open("/inline");
    const std::pair<Vec2, const char*> taps[] = {{{190, 50}, ""}, {{210, 50}, "start /refused;"}, {{210, 80}, ""}};
    for (const auto& [pixel, heard] : taps) {
        tap(pixel);
        EXPECT_EQ(std::exchange(record, ""), heard) << pixel.x << ", " << pixel.y;
    }
}

TEST_F(WebViewTest, AWidePageIsShrunkToFit)
{
    // A page of 800 in a view of 400 is drawn at half size. The link, at 700 to 800 across and 50
    // high, shows at 350 to 400 and down to row 25. The tap at row 30 therefore misses it and the
    // one at row 20 hits, which shows that taps are scaled back as well.
    serve("/wide", "<div style='width: 800px'><a href=refused style='margin-left: 700px; background: #f00'></a></div>");
    view->setScalesPageToFit(true);
    open("/wide");
    EXPECT_EQ(pixelAt(390, 20), red);
    tap({390, 30});
    tap({390, 20});
    EXPECT_EQ(record, "start /refused;");
}

TEST_F(WebViewTest, WhatIsNotAPageFailsAndLeavesTheOldOne)
{
    // 15,000 elements, each inside the one before, are few bytes but a very deep tree.
    std::string deep;
    for (int i = 0; i < 15'000; ++i)
        deep += "<span>";
    serve("/deep", deep);
    serve("/good", "");
    // The connection ends before the whole body has come, and half a page must not be shown as if
    // it were complete.
    server.serve("/cut", {.body = "<p>half of a page", .contentType = "text/html", .cutOff = true});
    server.serve("/download", {.body = "PK"});
    open("/good");
    // Each address must report its start and then its failure, and not be dropped in silence. The
    // list starts with a local file that does exist, so it is its scheme that fails it.
    for (const std::string& url : {"file://" + folder.write("page.html", "local"),
                                   {"mailto:a@site.example"},
                                   {"/gone"},
                                   {"/cut"},
                                   {"/download"},
                                   {"/deep"}})
        EXPECT_EQ(open(url), "start " + url + ";fail " + url + ";");
    // The failures leave the address of the last good page in place.
    EXPECT_EQ(view->url(), site + "/good");
}

TEST_F(WebViewTest, APageThatWouldCostTooMuchToLayOutFails)
{
    const std::string nested = repeated("<div>", 100) + "x";
    server.serve("/large.css", {.body = std::string(300'000, ' ')});
    // Six properties for each of four sides and six more make 30 declarations. On 18,000 elements
    // that is 540,000 to apply, from one short rule.
    std::string declarations;
    for (const char* side : {"top", "right", "bottom", "left"})
        for (const char* property : {"margin-%s: 1px;", "padding-%s: 1px;", "border-%s-width: 1px;",
                                     "border-%s-color: red;", "border-%s-style: solid;", "%s: 1px;"})
            declarations += format(property, side);
    declarations += "color: red; width: 1px; height: 1px; min-width: 1px; max-width: 1px; min-height: 1px;";
    // The pages are small to send but dear to lay out, and each goes past a different limit. The
    // table, for one, has 1,000 cells that span 64 columns, which makes 64,000 places. The reason
    // beside each page names the limit that failed to hold.
    const std::pair<std::string, const char*> pages[] = {
        {"<style>p * * * * {color: red}</style>" + nested, "a selector that would try every way up a deep page"},
        {"<style>br {border: 0; margin: 0; padding: 0; background: red; font: 9px serif; border-radius: 1px}</style>" +
             repeated("<br>", 19'000),
         "shorthands, each applied as the properties it stands for"},
        {"<p style='" + std::string(300'000, ';') + "'>x", "too much style in its attributes"},
        {"<style>br {" + declarations + "}</style>" + repeated("<br>", 18'000),
         "a rule applied to more elements than it should"},
        {"<table>" + repeated("<tr><td colspan=64>", 1'000) + "</table>", "a table of too many places"},
        {"<style>" + std::string(300'000, ' ') + "</style>", "too much style"},
        {"<link rel=stylesheet href=large.css>", "too much style in a sheet of its own"},
        {"<p>" + std::string(600'000, 'x'), "too much text"},
        {"<p>" + repeated("a ", 40'000), "too many words"},
        {"<p>" + repeated("\xE4\xB8\x80", 70'000), "too many letters that each make a box"},
        {"<!--" + std::string(30'000, '-') + "-->", "an error for every two bytes"},
    };
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        const std::string path = "/page" + std::to_string(i);
        serve(path, pages[i].first);
        EXPECT_EQ(open(path), "start " + path + ";fail " + path + ";") << pages[i].second;
    }
    // Shows that the limits leave ordinary pages alone. It has the same nesting under a selector
    // of three parts, where the refused one has five, and 100 wide cells, which clamped to 64
    // columns take 6,400 places.
    serve("/fair", "<style>p * * {color: red} i:first-child {color: red}</style>" + nested +
                       repeated("<i></i>", 1'000) + "<table>" + repeated("<tr><td colspan=30000000>", 100) +
                       "</table>");
    EXPECT_EQ(open("/fair"), "start /fair;finish /fair;") << "a page within bounds, its cells' spans clamped";
}

TEST_F(WebViewTest, APageShowsWithoutWhatHasNotArrivedInTime)
{
    using namespace std::chrono_literals;
    Image::filled(40, 30, green).savePng(folder.path("green.png"));
    // At this pace neither file can end within the test, so the page can only finish by giving up
    // on them.
    server.serve("/never.png", {.body = *readFile(folder.path("green.png")), .pace = 1h});
    server.serve("/never.css", {.body = "div {background: #f00}", .pace = 1h});
    serve("/page", "<link rel=stylesheet href=never.css><img src=never.png><div style='height: 50px'>x</div>");
    // Frames of a quarter of a second each, from when the page has asked for its files.
    view->load(site + "/page");
    // The page, its sheet and its picture make three requests. The clock stands still until then,
    // so that the wait counted below starts with the files already asked for.
    ASSERT_TRUE(stepUntil([&] { return server.requests().size() >= 3; }));
    int steps = 0;
    // Each step moves the clock by a quarter of a second, so more than 32 and fewer than 40 steps
    // mean a wait of between 8 and 10 seconds.
    ASSERT_TRUE(stepUntil([&] {
        ++steps;
        now += 250ms;
        return record.find("finish") != record.npos;
    }));
    EXPECT_THAT(server.requests(), testing::IsSupersetOf({"/never.png", "/never.css"}));
    EXPECT_GT(steps, 8 * 4) << "the page waits some seconds for its files";
    EXPECT_LT(steps, 10 * 4) << "by the clock, however long the frames";
    // Neither the green of the picture nor the red of the sheet has been drawn.
    EXPECT_EQ(pixelAt(20, 40), colours::white);
}

TEST_F(WebViewTest, APictureIsKeptAtTheSizeAtWhichItShows)
{
    // At full size this is a million pixels, and it shows at 20 by 20, which is 400.
    Image::filled(1'000, 1'000, green).savePng(folder.path("large.png"));
    server.serve("/large.png", {.body = *readFile(folder.path("large.png"))});
    serve("/page", "<img src=large.png width=20 height=20>");
    open("/page");
    EXPECT_EQ(pixelAt(10, 10), green);
    // The bound covers all textures of the screen together, so it leaves room beyond the 400
    // pixels, yet stays at a hundredth of the full picture.
    EXPECT_LT(screen.stats().textureBytes, 100 * 100 * sizeof(Colour));
}

TEST_F(WebViewTest, AReadingThatThrowsOrPassesItsDeadlineFailsTheLoadAndHoldsUpNoOther)
{
    using namespace std::chrono_literals;
    // An endless reading stands for one that litehtml never finishes: it does not look whether it was abandoned. It
    // shares what it counts, and ends by itself once the patience has passed, so that a test that fails early leaves
    // nothing behind that runs on.
    struct Endless {
        // Counts the readings held at this moment, not those ever begun. It is atomic because they
        // run on other threads.
        std::atomic<int> readings = 0;
        std::atomic<bool> released = false;
    };
    const auto endless = std::make_shared<Endless>();
    // Runs in the thread of the reading, just before it starts, and picks what to do by the end of
    // the address. Pages with other endings are read as usual.
    PageReading::beforeReading = [endless](const std::string& url) {
        if (url.ends_with("/alloc"))
            throw std::bad_alloc();
        // An int is no std::exception, so a handler for that type alone would let it through and
        // end the program.
        if (url.ends_with("/thrown"))
            throw 42;
        if (url.ends_with("/endless")) {
            ++endless->readings;
            for (const support::Deadline deadline; !endless->released && !deadline.hasPassed();)
                std::this_thread::sleep_for(1ms);
            --endless->readings;
        }
    };
    for (const char* path : {"/alloc", "/thrown", "/endless", "/page"})
        serve(path, "<p>x");
    EXPECT_EQ(open("/alloc"), "start /alloc;fail /alloc;");
    EXPECT_EQ(open("/thrown"), "start /thrown;fail /thrown;");

    // Frames of half a second each, as a page that is costly to draw might make them, from when the body is read.
    view->load(site + "/endless");
    // The clock moves only once the reading is held, so the steps below count from there. At half
    // a second each, more than 20 and at most 24 of them put the deadline between 10 and 12
    // seconds.
    ASSERT_TRUE(stepUntil([&] { return endless->readings == 1; }));
    int steps = 0;
    ASSERT_TRUE(stepUntil([&] {
        ++steps;
        now += 500ms;
        return record.find("fail") != record.npos;
    }));
    EXPECT_EQ(std::exchange(record, ""), "start /endless;fail /endless;");
    EXPECT_GT(steps, 10 * 2) << "the deadline counts from the body";
    EXPECT_LE(steps, 12 * 2) << "by the clock, however long the frames";

    steps = 0;
    // The endless reading still occupies its thread here, though its load has already failed. This
    // page can finish only if it is read elsewhere.
    view->load(site + "/page");
    ASSERT_TRUE(stepUntil([&] { return ++steps, record.find("finish") != record.npos; }));
    EXPECT_EQ(std::exchange(record, ""), "start /page;finish /page;");
    EXPECT_LT(steps, 60) << "the next page does not wait for one that is still being read";

    // Closing and reloading while a page is read.
    view->load(site + "/endless");
    // Two at once: the reading that passed its deadline is still held beside this new one.
    ASSERT_TRUE(stepUntil([&] { return endless->readings == 2; }));
    view->load(site + "/page");
    // The load that was replaced reports its start and then nothing, neither finish nor fail.
    EXPECT_EQ(outcome(), "start /endless;start /page;finish /page;");
    view->load(site + "/endless");
    ASSERT_TRUE(stepUntil([&] { return endless->readings == 3; }));
    // Removed in the middle of a reading. The record keeps just the start, as no callback may
    // follow once the view is gone.
    view->removeFromParent();
    step(2);
    EXPECT_EQ(record, "start /endless;");

    // Lets go of the three readings together and waits for the count to reach zero before the hook
    // is cleared.
    endless->released = true;
    EXPECT_TRUE(support::waitFor([&] { return endless->readings == 0; }));
    PageReading::beforeReading = nullptr;
}

TEST_F(WebViewTest, APagesFilesTakeNoMoreThanItsBudgetAndNoneHoldsUpAnother)
{
    using namespace std::chrono_literals;
    // Files that never end, asked for before large files that come: as many of those arrive as the budget holds.
    PageFiles files;
    // One and a half mebibytes, or 1,572,864 bytes. Ten of them must come to more than
    // PageFiles::maxBytes, or the budget would not be what stops them.
    const std::size_t large = 3 << 19;
    // Each that never ends holds one of the server's few threads.
    for (int i = 0; i < 3; ++i) {
        // Asked for first, so that the large files have to get past them.
        server.serve("/a-never" + std::to_string(i), {.body = "x", .pace = 1h});
        files.wanted(site + "/a-never" + std::to_string(i), true);
    }
    for (int i = 0; i < 10; ++i) {
        server.serve("/large" + std::to_string(i), {.body = std::string(large, 'x')});
        files.wanted(site + "/large" + std::to_string(i), true);
    }
    files.fetch([] {});
    const auto arrived = [&] {
        return std::ranges::count_if(files.all(), [](const auto& file) { return file.second.hasArrived; });
    };
    // The integer division gives how many whole files fit into the budget. Reaching that number
    // shows that the endless files do not block the others, and staying at it shows that the
    // budget holds.
    ASSERT_TRUE(stepUntil([&] { return arrived() == PageFiles::maxBytes / large; }));
    // A while longer, for any that should not come.
    stepUntil([&, tries = 0]() mutable { return ++tries > 250; });
    EXPECT_EQ(arrived(), PageFiles::maxBytes / large);
    // The files that never end are still under way, so fetching has to be stopped by hand.
    EXPECT_TRUE(files.isFetching());
    files.stopFetching();
}

TEST_F(WebViewTest, AnAbandonedReadingStopsAtTheLayoutsNextCallBack)
{
    using namespace std::chrono_literals;
    // The page is read once to learn of its picture, and again once the picture has come. The second reading has
    // nothing left to parse or to write again, so only the layout, which calls back into the page for every font that
    // it makes and every word that it measures, can see that it has been abandoned.
    Image::filled(4, 4, green).savePng(folder.path("green.png"));
    server.serve("/green.png", {.body = *readFile(folder.path("green.png"))});
    std::string html = "<img src=green.png><style>p {border: 1px solid red; background: #eee}</style>";
    for (int i = 0; i < 2'000; ++i)
        html += "<p>word " + std::to_string(i);
    // Runs the same two readings with and without abandoning the second. It gives nothing if a
    // step fails to come about in time, so that a hang is told apart from a wrong outcome.
    const auto readTwice = [&](bool isAbandoned) -> std::optional<PageReading::Outcome> {
        auto page =
            std::make_shared<PageReading>(site + "/", html, Font::load(testFont)->twin(), Size{400, 300}, false);
        Worker worker("reader");
        // -1 stands for a reading that has not ended, as the outcomes are numbered from 0. It is
        // shared with the job, which may outlive this call once its worker has been abandoned.
        const auto outcome = std::make_shared<std::atomic<int>>(-1);
        const auto read = [&] {
            *outcome = -1;
            // The job holds the page and the outcome by value, so both last as long as it runs.
            worker.post([page, outcome] { *outcome = static_cast<int>(page->read()); });
        };
        const auto hasRead = [&] { return support::waitFor([&] { return *outcome >= 0; }); };
        read();
        if (!hasRead() || *outcome != static_cast<int>(PageReading::Outcome::WantsFiles))
            return std::nullopt;
        bool fetched = false;
        page->files().fetch([&] { fetched = true; });
        if (!stepUntil([&] { return fetched; }))
            return std::nullopt;

        const auto started = std::make_shared<std::atomic<bool>>(false);
        // Set after the first reading, so that it holds up only the second. When that is to be
        // abandoned, the hook waits until it has been, so the layout starts with the mark already
        // set and the test does not hang on timing.
        PageReading::beforeReading = [started, isAbandoned](const std::string&) {
            *started = true;
            for (const support::Deadline deadline; isAbandoned && !jobAbandoned() && !deadline.hasPassed();)
                std::this_thread::sleep_for(1ms);
        };
        read();
        const bool hasStarted = support::waitFor([&] { return started->load(); });
        // Abandons only a reading that has begun. A job still waiting in the queue would show
        // nothing about the layout.
        if (hasStarted && isAbandoned)
            worker.abandon();
        const bool ended = hasStarted && hasRead();
        // Cleared whether or not the reading ended, so that the next call and later tests do not
        // meet this hook.
        PageReading::beforeReading = nullptr;
        return ended ? std::optional(static_cast<PageReading::Outcome>(outcome->load())) : std::nullopt;
    };
    // The counterpart without abandoning: the same page does reach its end, so the other outcome
    // below comes from the abandoning and not from the page.
    EXPECT_EQ(readTwice(false), PageReading::Outcome::Complete);
    const auto abandoned = readTwice(true);
    ASSERT_TRUE(abandoned) << "it ends";
    EXPECT_EQ(*abandoned, PageReading::Outcome::Abandoned) << "it gave up before the end of the layout";
    EXPECT_EQ(log.text(), "") << "giving up is no fault";
}

TEST_F(WebViewTest, AnAbandonedReadingStopsBetweenThePicturesThatItDecodes)
{
    // The decoder's allocations are never refused, so only the page can see between pictures that it is abandoned.
    Image::filled(4, 4, green).savePng(folder.path("green.png"));
    std::string html;
    // Five pictures with addresses of their own, so that one decoded picture cannot serve for the
    // others.
    for (int i = 0; i < 5; ++i) {
        server.serve("/p" + std::to_string(i) + ".png", {.body = *readFile(folder.path("green.png"))});
        html += "<img src=p" + std::to_string(i) + ".png>";
    }
    auto page = std::make_shared<PageReading>(site + "/", html, Font::load(testFont)->twin(), Size{400, 300}, false);
    Worker worker("reader");
    const auto outcome = std::make_shared<std::atomic<int>>(-1);
    const auto read = [&] {
        *outcome = -1;
        worker.post([page, outcome] { *outcome = static_cast<int>(page->read()); });
        return support::waitFor([&] { return *outcome >= 0; });
    };
    // The first reading finds the pictures and asks for them. Decoding can begin only in the
    // reading after the fetch.
    ASSERT_TRUE(read());
    ASSERT_EQ(*outcome, static_cast<int>(PageReading::Outcome::WantsFiles));
    bool fetched = false;
    page->files().fetch([&] { fetched = true; });
    ASSERT_TRUE(stepUntil([&] { return fetched; }));

    const auto decoded = std::make_shared<std::atomic<int>>(0);
    // Holds the first picture until the reading is abandoned. The count then tells whether a
    // second one was begun afterwards.
    PageReading::beforeDecoding = [decoded](const std::string&) {
        ++*decoded;
        for (const support::Deadline deadline; !jobAbandoned() && !deadline.hasPassed();)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    *outcome = -1;
    // Posted by hand and not through read, which would wait for the end, while the reading has to
    // be abandoned in the middle.
    worker.post([page, outcome] { *outcome = static_cast<int>(page->read()); });
    const bool isDecoding = support::waitFor([&] { return *decoded > 0; });
    worker.abandon();
    const bool ended = support::waitFor([&] { return *outcome >= 0; });
    // Comes before the assertion, because a failed one leaves the test at once and the hook would
    // stay set.
    PageReading::beforeDecoding = nullptr;
    ASSERT_TRUE(isDecoding && ended);
    EXPECT_EQ(*decoded, 1) << "no picture is decoded once the reading has been abandoned";
    EXPECT_EQ(*outcome, static_cast<int>(PageReading::Outcome::Abandoned));
}

TEST_F(WebViewTest, ARepeatedPictureIsDrawnNoSmallerThanItsLeastTile)
{
    // A picture of a red half and a green one, asked for at 4 pixels a side: each copy is drawn 32 pixels wide, so that
    // its halves take 16 pixels each.
    Image picture = Image::filled(8, 8, red);
    // Turns columns 4 to 7 green. Drawn 32 wide, the 8 columns take 4 pixels each.
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            picture.at(x, y) = green;
    picture.savePng(folder.path("tile.png"));
    server.serve("/tile.png", {.body = *readFile(folder.path("tile.png"))});
    serve("/page", "<div style='height: 100px; background: url(tile.png); background-size: 4px 4px'></div>");
    ASSERT_EQ(open("/page"), "start /page;finish /page;");
    // Copies start at every 32nd pixel both ways: 12 is in a red half, 20 in a green one, and 44
    // is 12 in the next copy. Row 36 lies in the second row of copies and row 92 in the third. Row
    // 104 is below the box, which ends at 100.
    const std::tuple<int, int, Colour> expected[] = {
        {12, 4, red},    {20, 4, green},           {44, 4, red}, {52, 4, green}, {12, 36, red},
        {20, 92, green}, {4, 104, colours::white},
    };
    for (const auto& [x, y, colour] : expected)
        EXPECT_EQ(pixelAt(x, y), colour) << x << ", " << y;
}

TEST_F(WebViewTest, ItMayBeRemovedInACallbackAndUnderAFinger)
{
    serve("/page", "<a href=page style='height: 900px'></a>");
    open("/page");
    // In stage coordinates, 68 pixels below the top of the view and so on the tall link. The
    // finger stays down while the view goes.
    director().input().pressTouch({10, 700});
    view->onDidFinishLoading = [this](WebView* finished, const std::string& url) {
        finished->removeFromParent();
        report("finish", url);
    };
    // Counted while the view is still on the stage, with its first page loaded.
    const int objects = Object::liveCount();
    open("/page");
    // The finger moves and lifts after its view has gone, which must neither reach the view nor
    // follow the link.
    director().input().moveTouch({10, 760});
    director().input().releaseTouch({10, 760});
    step(3);
    // The view must really have been freed. If the touch or the finished load still held on to it,
    // the count would not fall by two.
    EXPECT_EQ(Object::liveCount(), objects - 2);
}

TEST(WebAddress, ReferencesResolveAgainstTheirPage)
{
    // The page's address has a query and a fragment to show what a reference replaces: "?lang=en"
    // takes the place of both, while "#top" keeps "?q". "../../c d" climbs past the root and stays
    // there, and its space becomes %20. White space round a reference is cut off, and one that
    // cannot be parsed gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {" c.png\n", "https://h.example/a/c.png"},
        {"../../c d", "https://h.example/c%20d"},
        {"?lang=en", "https://h.example/a/b?lang=en"},
        {"#top", "https://h.example/a/b?q#top"},
        {"//o.example/x", "https://o.example/x"},
        {"mailto:a@b.example", "mailto:a@b.example"},
        {"http://[", ""},
    };
    for (const auto& [reference, resolved] : cases)
        EXPECT_EQ(resolveAddress("https://h.example/a/b?q#old", reference), resolved);
    // Past the longest address that a page keeps, neither is parsed, however short what it would resolve to.
    const std::string tooLong = "https://h.example/" + std::string(maxAddressBytes, 'a') + "/";
    EXPECT_EQ(resolveAddress(tooLong, "../c.png"), "");
    EXPECT_EQ(resolveAddress("https://h.example/", tooLong + ".."), "");
}

} // namespace
} // namespace engine
