#include "engine/web/PageReading.h"

#include "engine/web/PageCost.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using support::repeated;

TEST(PageReading, EachWayThatAReadingEndsHasItsName)
{
    using enum PageReading::Outcome;
    const auto face = Font::load(testFont);
    ASSERT_TRUE(face);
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
        EXPECT_EQ(reading.read(), outcome) << html.substr(0, 40);
        if (outcome != Complete)
            continue;
        // The page that it hands back is shown from its record alone.
        const std::unique_ptr<WebPage> page = reading.takePage();
        EXPECT_EQ(page->size().width, 400);
        EXPECT_EQ(page->linkAt({20, 20}, {}), "https://h.example/next");
        EXPECT_EQ(page->placeOf("top"), Vec2(0, 8));
    }
    PageReading::beforeReading = nullptr;
}

} // namespace
} // namespace engine
