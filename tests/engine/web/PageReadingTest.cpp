/*
 * Checks how a reading of a page ends, and that long work stops once its job is abandoned. The
 * first test runs one reading for each case and looks into the finished page where there is one.
 * The other two run on a Worker: the job prepares its input, reports that it is ready and waits
 * until it sees itself abandoned, and then starts the work, which should end in JobAbandoned.
 * Results come back through shared atomics that start at -1, so the test can tell work that has
 * not ended from work that ran through.
 */
#include "engine/web/PageReading.h"

#include "engine/base/Worker.h"
#include "engine/web/PageCost.h"
#include "engine/web/PageStyle.h"
#include "engine/web/PageText.h"
#include "engine/web/StyleSyntax.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/Patience.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>

namespace engine {
namespace {

using support::repeated;

TEST(PageReading, EachWayThatAReadingEndsHasItsName)
{
    using enum PageReading::Outcome;
    const auto face = Font::load(testFont);
    ASSERT_TRUE(face);
    // The hook gets the address of the page to be read, so one path can be made to fail. A
    // std::bad_alloc from here has to end as Failed, not as Refused, which is the answer for a
    // page over the limits.
    PageReading::beforeReading = [](const std::string& url) {
        if (url.ends_with("/throws"))
            throw std::bad_alloc();
    };
    const struct {
        const char* path;
        std::string html;
        PageReading::Outcome outcome;
    } cases[] = {
        {"/", "<a href=next id=top style=\"display: block; height: 50px\">A page</a>", Complete},
        {"/", "<img src=a.png>", WantsFiles},
        // Past the tags that are written again, and past the text that the layout is handed.
        {"/", repeated("<i></i>", PageCost::maxTags + 1), Refused},
        {"/", "<p>" + std::string(PageCost::maxTextBytes + 1, 'x'), Refused},
        {"/throws", "<p>x", Failed},
    };
    for (const auto& [path, html, outcome] : cases) {
        PageReading reading(std::string("https://h.example") + path, html, face->twin(), Size{400, 300}, false);
        // The html of the refused cases is very long, so a failure message shows its first 40
        // characters.
        EXPECT_EQ(reading.read(), outcome) << html.substr(0, 40);
        if (outcome != Complete)
            continue;
        // The page that it hands back is shown from its record alone.
        const std::unique_ptr<WebPage> page = reading.takePage();
        EXPECT_EQ(page->size().width, 400);
        // The link is written as next and comes back resolved against the page's address. The
        // point (20, 20) lies in the block, which starts at y 8 and is 50 high.
        EXPECT_EQ(page->linkAt({20, 20}, {}), "https://h.example/next");
        EXPECT_EQ(page->placeOf("top"), Vec2(0, 8));
    }
    // The hook is static and would otherwise stay in place for later readings in the same process.
    PageReading::beforeReading = nullptr;
}

/// A container that never looks whether its job has been abandoned, and draws nothing.
class Unwatched final : public litehtml::document_container {
public:
    // Gives simple measures that need no font file: the height is the size, and text_width below
    // counts a unit for each byte. The handle is 1 and not 0, so that it reads as a font that was
    // made.
    litehtml::uint_ptr create_font(const char*, int size, int, litehtml::font_style, unsigned,
                                   litehtml::font_metrics* metrics) override
    {
        metrics->height = metrics->ascent = size;
        metrics->descent = 0;
        metrics->x_height = size / 2;
        metrics->draw_spaces = false;
        return 1;
    }
    int text_width(const char* text, litehtml::uint_ptr) override { return static_cast<int>(std::strlen(text)); }
    int pt_to_px(int points) const override { return points; }
    int get_default_font_size() const override { return 16; }
    const char* get_default_font_name() const override { return "sans-serif"; }
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, 400, 300}; }
    void get_media_features(litehtml::media_features& media) const override { media.width = 400; }
    void delete_font(litehtml::uint_ptr) override {}
    void draw_text(litehtml::uint_ptr, const char*, litehtml::uint_ptr, litehtml::web_color,
                   const litehtml::position&) override
    {
    }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const char*, const char*, bool) override {}
    void get_image_size(const char*, const char*, litehtml::size&) override {}
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&, bool) override {}
    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void transform_text(std::string&, litehtml::text_transform) override {}
    void import_css(std::string&, const std::string&, std::string&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override
    {
        // With no element from here, litehtml makes its own for the tag.
        return nullptr;
    }
    void get_language(std::string&, std::string&) const override {}
};

TEST(PageReading, AnAbandonedJobGivesUpWhereItWorksLongWithoutAllocating)
{
    // The layout's styling and drawing of elements without words or looks, and the count of what floats cost, allocate
    // nothing and call nothing back for every selector that they try. The page is short enough that its parse never
    // looks whether the job has been abandoned.
    const std::string html = support::repeated("<div>", 30);
    struct Seen {
        std::atomic<bool> isReady = false;
        /// For each, whether it gave up: 1, or 0 when it went on to its end.
        std::atomic<int> styled = -1;
        std::atomic<int> drawn = -1;
        std::atomic<int> counted = -1;
    };
    // Shared with the job, because a failed ASSERT leaves the test while the worker may still be
    // writing. The html is copied into the job for the same reason.
    const auto seen = std::make_shared<Seen>();
    Worker worker("layout");
    worker.post([seen, html] {
        // Catches JobAbandoned alone, so some other exception is not mistaken for giving up.
        const auto givesUp = [](const std::function<void()>& work) {
            try {
                work();
                return 0;
            } catch (const JobAbandoned&) {
                return 1;
            }
        };
        // The container and the context come before the document, so they are destroyed after it
        // and it can use them to its end.
        Unwatched container;
        litehtml::context context;
        // No element is an x, so the second rule fits nothing, but a matcher learns this only by
        // trying every choice of ancestors. Thirty nested divs hold 30 * 29 * 28 * 27 / 24 =
        // 27,405 chains of four, each a vain try for x.
        context.load_master_stylesheet("div { display: block } x div div div { margin: 1px }");
        const auto document = litehtml::document::createFromUTF8(html.c_str(), &container, &context);
        document->render(400);
        const std::vector<css::Rule> rules = css::readSheet("x div div div { float: left }", "", 400).rules;
        // Set after the document and the rules are made: preparing them in an abandoned job could
        // itself throw, outside givesUp.
        seen->isReady = true;
        // Waits until the job sees that it is abandoned, so the work starts with that already
        // true. The deadline keeps the worker from waiting for ever; the work would then run
        // through and record 0.
        for (const support::Deadline deadline; !jobAbandoned() && !deadline.hasPassed();)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seen->styled = givesUp([&] { litehtml::document::createFromUTF8(html.c_str(), &container, &context); });
        const litehtml::position everything(0, 0, document->width(), document->height());
        seen->drawn = givesUp([&] { document->draw(0, 0, 0, &everything); });
        seen->counted = givesUp([&] { PageCost::of(html, rules, 0); });
    });
    ASSERT_TRUE(support::waitFor([&] { return seen->isReady.load(); }));
    worker.abandon();
    // The count is written last, so once it is there the other two results are there as well.
    ASSERT_TRUE(support::waitFor([&] { return seen->counted >= 0; }));
    EXPECT_EQ(seen->styled, 1) << "the layout gives up while it matches selectors";
    EXPECT_EQ(seen->drawn, 1) << "and while it walks the elements to draw them";
    EXPECT_EQ(seen->counted, 1) << "the count of floats gives up while it matches";
}

TEST(PageReading, TheGamesOwnReadersGiveUpInAnAbandonedJob)
{
    // Each reads far, with little taken from the heap, before it is done: a sheet of many tokens, a block of many
    // declarations (too few tokens for the first), a list of many words.
    const char* const names[] = {"a sheet's tokens", "declarations", "a list's words"};
    // Takes its length from names, whose order must match that of the readers in the job: an index
    // stands for the same reader in both.
    const auto gaveUp = std::make_shared<std::array<std::atomic<int>, std::size(names)>>();
    // Done before the job is posted, so that it cannot overwrite a result.
    for (std::atomic<int>& each : *gaveUp)
        each = -1;
    const auto started = std::make_shared<std::atomic<bool>>(false);
    Worker worker("readers");
    worker.post([gaveUp, started] {
        const std::string tokens = repeated("a ", 5'000);
        // At four tokens a declaration this makes 1,200, against the 10,000 of the first text with
        // its words and blanks.
        const std::string declarations = repeated("top:0;", 300);
        const std::string words = repeated("w ", 5'000);
        const std::function<void()> readers[] = {
            [&] { css::tokenize(tokens); },
            [&] { css::readDeclarations(declarations, ""); },
            [&] { wordsOf(words); },
        };
        *started = true;
        for (const support::Deadline deadline; !jobAbandoned() && !deadline.hasPassed();)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Each reader has its own try, so one that gives up does not keep the next from running.
        for (std::size_t i = 0; i < std::size(readers); ++i) {
            try {
                readers[i]();
                (*gaveUp)[i] = 0;
            } catch (const JobAbandoned&) {
                (*gaveUp)[i] = 1;
            }
        }
    });
    ASSERT_TRUE(support::waitFor([&] { return started->load(); }));
    worker.abandon();
    // The readers run in order, so a result in the last place means that all of them are in.
    ASSERT_TRUE(support::waitFor([&] { return gaveUp->back() >= 0; }));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ((*gaveUp)[i], 1) << names[i];
}

} // namespace
} // namespace engine
