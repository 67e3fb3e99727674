#include "engine/web/PageReading.h"

#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>
#include <malloc.h>

namespace engine {
namespace {

using support::repeated;

/// Pages that the counts in front of the layout once let through, each of which took it far past a reading's budget,
/// the first and the last of them before the layout ever sees them.
const std::pair<const char*, std::string> costlyPages[] = {
    {"blanks in an element inside pre", "<pre><b>" + std::string(500'000, ' ') + "</b></pre>"},
    {"a long class list", "<p class=\"" + repeated("a ", 1'990'000) + "\">x</p>"},
    {"declarations applied within their count", "<style>" +
                                                    repeated("*{text-transform:abcdefghijklmnopqrstuvwxyzabcde}", 57) +
                                                    "</style>" + repeated("<i></i>", 7'990)},
    {"a written sheet larger than the page", "<base href=\"https://h.example/" + std::string(1940, 'a') +
                                                 "/\"><style>" + repeated("q{background-image:url(a)}", 3'150) +
                                                 "</style><q>x</q>"},
};

/// In use on the heap, as malloc counts it.
std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

TEST(PageMemory, AReadingPastItsBudgetFailsAndGivesBackAllThatItTook)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocation functions come first, and are not charged";
#endif
    const auto face = Font::load(testFont);
    ASSERT_TRUE(face);
    const auto read = [&](const std::string& html) {
        PageReading page("https://h.example/", html, face->twin(), Size{400, 300}, false);
        const PageReading::Outcome reading = page.read();
        return std::pair(reading, page.peakBytes());
    };
    const auto [plain, plainPeak] = read(repeated("<p>A plain <b>page</b> of some words.</p>", 200));
    EXPECT_EQ(plain, PageReading::Outcome::Complete);
    EXPECT_GT(plainPeak, 100'000u) << "the layout's work is charged";
    // Read whole, the second and third would take some 29 MiB each; within the budget that they are read with here,
    // they are refused in the middle of the layout's styling, from wherever it allocates. The first and the last are
    // refused before the layout sees them.
    const std::size_t budget = std::exchange(PageReading::readingBudget, 16 << 20);
    for (const auto& [name, html] : costlyPages) {
        const std::size_t before = heapInUse();
        const auto [reading, peak] = read(html);
        EXPECT_EQ(reading, PageReading::Outcome::Refused) << name;
        EXPECT_LE(peak, PageReading::readingBudget) << name;
        // What unwinding from any allocation in the layout leaves behind.
        EXPECT_LT(heapInUse(), before + (256 << 10)) << name;
    }
    PageReading::readingBudget = budget;
}

TEST(PageMemory, AReadingRefusedAnywhereStaysWithinItsBudgetAndLeavesNothingBehind)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocation functions come first, and are not charged";
#endif
    // Budgets below what the page takes land in every step of its reading: the parses, the rewrite, the layout's
    // making of its elements from its own parse, the styling, the layout and the record.
    const auto face = Font::load(testFont);
    ASSERT_TRUE(face);
    const std::string html =
        "<style>p {margin: 2px} .b {color: red}</style>" + repeated("<p class=b>Some <i>words</i> in a row</p>", 1'000);
    const auto read = [&] {
        PageReading page("https://h.example/", html, face->twin(), Size{400, 300}, false);
        const PageReading::Outcome reading = page.read();
        return std::pair(reading, page.peakBytes());
    };
    const auto [whole, needed] = read();
    ASSERT_EQ(whole, PageReading::Outcome::Complete);
    const std::size_t budget = PageReading::readingBudget;
    for (int part = 1; part < 24; ++part) {
        PageReading::readingBudget = needed * part / 24;
        const std::size_t before = heapInUse();
        const auto [reading, peak] = read();
        EXPECT_EQ(reading, PageReading::Outcome::Refused) << part;
        EXPECT_LE(peak, PageReading::readingBudget) << part;
        EXPECT_LT(heapInUse(), before + (256 << 10)) << part;
    }
    PageReading::readingBudget = budget;
}

} // namespace
} // namespace engine
