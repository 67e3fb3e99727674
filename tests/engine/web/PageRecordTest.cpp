#include "engine/web/PageRecord.h"

#include "engine/render/DrawList.h"
#include "tests/engine/render/GraphicsTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

/// Every shape that reaches into the window, found the long way.
std::vector<std::uint32_t> reaching(const std::vector<Rect>& boxes, const Rect& window)
{
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        if (const Rect part = overlapOf(boxes[i], window); part.width > 0 && part.height > 0)
            found.push_back(i);
    return found;
}

/// The pixels that a frame of the record fills, summed over the triangles that reach the renderer.
double pixelsDrawn(const PageRecord& record, const Rect& window)
{
    DrawList list(window.size());
    Canvas canvas(list, {}, {}, colours::white);
    WordAtlas words;
    words.beginFrame();
    record.draw(canvas, window, words);
    words.endFrame();
    double pixels = 0;
    for (const DrawList::Section& section : list.sections())
        for (const Shape& shape : section.shapes)
            if (const auto* triangles = std::get_if<Triangles>(&shape.form))
                for (std::size_t i = 0; i + 2 < triangles->size(); i += 3) {
                    const Vec2 a = (*triangles)[i].position;
                    const Vec2 b = (*triangles)[i + 1].position;
                    const Vec2 c = (*triangles)[i + 2].position;
                    pixels += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
                }
    return pixels;
}

TEST(PageRecord, AWindowFindsWhatReachesIntoItInTheOrderOfPainting)
{
    // Rows of small boxes down a tall page, and boxes as tall as the page among them, as a page's outer boxes are.
    std::vector<Rect> boxes;
    for (int i = 0; i < 3'000; ++i)
        boxes.push_back(i % 500 == 7 ? Rect{0, 0, 400, 60'000} : Rect{i % 7 * 50, i * 20 % 60'000, 40, 30 + i % 90});
    PageRecord record;
    record.pushClip({0, 0, 400, 60'000});
    for (const Rect& box : boxes)
        record.add(PageRecord::Fill{{box}, colours::white}, box);
    record.popClip();
    record.finish();

    for (const Rect& window :
         {Rect{0, 0, 400, 300}, Rect{0, 29'990, 400, 300}, Rect{120, 59'800, 100, 300}, Rect{0, 70'000, 400, 300}})
        EXPECT_EQ(record.shownIn(window), reaching(boxes, window)) << window.y;
}

TEST(PageRecord, AFramePaintsAtMostItsBudgetOfPixels)
{
    PageRecord record;
    const Rect window{0, 0, 400, 300};
    for (int i = 0; i < 100; ++i)
        record.add(PageRecord::Fill{{window}, colours::white}, window);
    record.finish();
    EXPECT_EQ(record.shownIn(window).size(), PageRecord::maxWindowsCovered);
    EXPECT_EQ(record.shownIn({0, 150, 400, 300}).size(), 2 * PageRecord::maxWindowsCovered)
        << "with half of each in the window";
}

TEST(PageRecord, ABorderIsWeighedByItsSidesWhereverTheyReach)
{
    // Borders far wider than their boxes of a pixel: a side is painted from the box's outline to the hole inside the
    // border, past the box's far side, across the whole window, even from a box that lies outside it.
    const Rect window{0, 0, 400, 300};
    const PagePainter::Edge wide{10'000, colours::white};
    const PagePainter::Edge none{0, colours::clear};
    const std::array round{Vec2{4, 4}, Vec2{4, 4}, Vec2{4, 4}, Vec2{4, 4}};
    const std::pair<PageRecord::Stroke, const char*> cases[] = {
        {{{{0, 0, 1, 2'000}}, {wide, none, none, none}}, "box in the window"},
        {{{{-5'000, 0, 1, 2'000}}, {wide, none, none, none}}, "box to the left of the window"},
        {{{{600, 0, 1, 2'000}}, {none, none, wide, none}}, "box to the right, its right side reaching back"},
        {{{{0, -3'000, 2'000, 1}}, {none, wide, none, none}}, "box above the window"},
        {{{{-5'000, 0, 1, 2'000}, round}, {wide, none, none, none}}, "rounded"},
    };
    const double budget = PageRecord::maxWindowsCovered * window.width * window.height;
    for (const auto& [stroke, name] : cases) {
        PageRecord record;
        for (int i = 0; i < 300; ++i)
            record.add(stroke, stroke.box.rect);
        record.finish();
        EXPECT_FALSE(record.shownIn(window).empty()) << name;
        const double pixels = pixelsDrawn(record, window);
        EXPECT_LE(pixels, budget * 1.001) << name;
        EXPECT_GE(pixels, budget - window.width * window.height) << name << ": painted up to its budget";
    }
}

TEST(PageRecord, AFrameDrawsAtMostItsBudgetOfQuads)
{
    // Boxes of a pixel, far within the budget of pixels, drawn as the quads that their corners make.
    const Rect window{0, 0, 400, 300};
    const Rect pixel{10, 10, 1, 1};
    const PagePainter::Edge edge{1, colours::white};
    const std::array edges{edge, edge, edge, edge};
    const std::array round{Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}};
    const std::pair<PageRecord::Shape, std::size_t> cases[] = {
        {PageRecord::Fill{{pixel}, colours::white}, 1},
        {PageRecord::Stroke{{pixel}, edges}, 4},
        {PageRecord::Stroke{{pixel, round}, edges}, 4 * RoundedBox::cornerPoints},
        // Three square corners of a point each and a rounded one of eight: a polygon of 11 corners, 9 triangles.
        {PageRecord::Fill{{pixel, {Vec2{}, Vec2{}, Vec2{0, 1}, Vec2{}}}, colours::white}, 5},
    };
    for (const auto& [shape, quads] : cases) {
        PageRecord record;
        for (std::size_t i = 0; i < 2 * PageRecord::maxQuadsDrawn; ++i)
            record.add(shape, pixel);
        record.finish();
        EXPECT_EQ(record.shownIn(window).size(), PageRecord::maxQuadsDrawn / quads) << quads;
    }
}

TEST(PageRecord, AFrameMakesAtMostItsBudgetOfDrawCalls)
{
    // Small shapes piled on one place, or laid side by side in rows: pictures of one texture or of two in turn, words
    // with a line under and through them (drawn in plain colour after the word) or without. Where shapes of another
    // texture lie between those of one, each is a draw call of its own; side by side, a texture's shapes share one.
    const Rect window{0, 0, 400, 300};
    const auto piled = [](std::size_t) { return Rect{10, 10, 4, 4}; };
    const auto inRows = [](std::size_t i) { return Rect{i % 120 * 3.f, i / 120 * 3.f, 2, 2}; };
    const auto one = Texture::fromImage("one", Image::filled(4, 4, colours::white));
    const auto other = Texture::fromImage("other", Image::filled(4, 4, colours::white));
    const auto face = Font::load(testFont);
    ASSERT_TRUE(face);
    const PageFont plain(face, 4, {});
    const PageFont lined(face, 4, {.under = true, .through = true});
    using Place = std::function<Rect(std::size_t)>;
    const auto picture = [&](const Place& place, const auto& second) {
        return [&, place, second](std::size_t i) -> PageRecord::Shape {
            return PageRecord::Picture{i % 2 ? second : one, place(i), {place(i)}};
        };
    };
    const auto word = [&](const Place& place, const PageFont& font) {
        return [&, place](std::size_t i) -> PageRecord::Shape {
            return PageRecord::Word{&font, font.settingOf("a", 1), place(i), colours::white};
        };
    };
    const std::tuple<std::function<PageRecord::Shape(std::size_t)>, Place, std::size_t> cases[] = {
        {picture(piled, one), piled, PageRecord::maxQuadsDrawn},
        {picture(piled, other), piled, PageRecord::maxDrawCalls},
        {picture(inRows, other), inRows, PageRecord::maxQuadsDrawn},
        {word(piled, plain), piled, PageRecord::maxQuadsDrawn},
        {word(piled, lined), piled, PageRecord::maxDrawCalls / 2},
        {word(inRows, lined), inRows, PageRecord::maxQuadsDrawn / 3},
    };
    for (const auto& [shapeOf, place, shown] : cases) {
        PageRecord record;
        for (std::size_t i = 0; i < 2 * PageRecord::maxQuadsDrawn; ++i)
            record.add(shapeOf(i), place(i));
        record.finish();
        EXPECT_EQ(record.shownIn(window).size(), shown);
    }
}

TEST(PageFont, AWordTooLargeForASheetIsSetSmallerOrCutOnce)
{
    const auto face = Font::load(testFont);
    ASSERT_TRUE(face);
    const PageFont font(face, 20, {});
    const std::string word = "fair";
    // Of wide letters of two bytes each: what fits of the text may end in the first half of one, which shows as a
    // narrower sign.
    std::string longText;
    for (int i = 0; i < 5'000; ++i)
        longText += "Æ";

    const PageFont::Setting plain = font.settingOf(word, 2);
    EXPECT_EQ(plain.text, word);
    EXPECT_EQ(plain.scale, 2);
    EXPECT_FALSE(plain.isCut);

    const PageFont::Setting smaller = font.settingOf(std::string(100, 'w'), 2);
    EXPECT_EQ(smaller.text.size(), 100u) << "whole, while its letters can still be read";
    EXPECT_LT(smaller.scale, 2);
    EXPECT_LE(font.width(smaller.text) * smaller.scale, WordAtlas::largestWord + 0.5f);

    for (float scale = 0.05f; scale < 2.5f; scale *= 1.25f) {
        SCOPED_TRACE(scale);
        const PageFont::Setting cut = font.settingOf(longText, scale);
        EXPECT_TRUE(cut.isCut);
        EXPECT_TRUE(longText.starts_with(cut.text));
        EXPECT_GT(cut.text.size(), 2u);
        EXPECT_EQ(cut.text.size() % 2, 0u) << "never inside a letter";
        EXPECT_LE(font.width(cut.text) * cut.scale, WordAtlas::largestWord + 0.5f);
        EXPECT_GT(font.width(cut.text + "Æ") * cut.scale, WordAtlas::largestWord) << "as much as fits";
        EXPECT_EQ(cut.width, font.width(cut.text));
    }
}

} // namespace
} // namespace engine
