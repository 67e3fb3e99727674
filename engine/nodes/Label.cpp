/*
 * Sets text into lines, paints them into an image and shows that image as the node's picture. A
 * change of text or style runs `typeset`, which wraps and, if asked, shrinks the text in design
 * units, then fixes the sheet's size and density and gives the texture a function that paints it.
 * Measuring and painting share one `Paragraph`, so the lines that were measured are those that get
 * painted. `draw` only hands over the finished picture.
 */
#include "engine/nodes/Label.h"

#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <sstream>

namespace engine {
namespace {

/// Text is set finer than the design grid, to stay crisp on large screens and when it is scaled up.
constexpr float pixelsPerUnit = 2;

/// Lines of text at one font size.
struct Paragraph {
    float fontSize;
    std::vector<std::string> lines{};
    Size extent{};
};

// Breaks at newlines first, then greedily at spaces. A word wider than `width` still gets a line
// of its own, which then sticks out, and an empty line in the text stays as an empty string so
// that it keeps its height. A width of 0 never wraps.
Paragraph wrap(const Font& font, const std::string& text, float fontSize, float width)
{
    Paragraph paragraph{fontSize};
    std::istringstream source{text};
    for (std::string line; std::getline(source, line);) {
        paragraph.lines.emplace_back();
        std::istringstream words{line};
        for (std::string word; std::getline(words, word, ' ');) {
            std::string& last = paragraph.lines.back();
            const std::string longer = last.empty() ? word : last + ' ' + word;
            if (width > 0 && !last.empty() && font.width(longer, fontSize) > width)
                paragraph.lines.push_back(word);
            else
                last = longer;
        }
    }
    for (const std::string& line : paragraph.lines)
        paragraph.extent.width = std::max(paragraph.extent.width, font.width(line, fontSize));
    paragraph.extent.height = font.lineHeight(fontSize) * paragraph.lines.size();
    return paragraph;
}

Paragraph fit(const Font& font, const std::string& text, const TextStyle& style)
{
    const Size box = style.box;
    const auto setAt = [&](float size) {
        return wrap(font, text, size, box.width > 0 ? box.width : style.maxLineWidth);
    };
    const auto fits = [&](const Paragraph& set) {
        return (box.width <= 0 || set.extent.width <= box.width) &&
               (box.height <= 0 || set.extent.height <= box.height);
    };
    if (Paragraph whole = setAt(style.size); !style.shrinkToFit || fits(whole))
        return whole;

    // Halves the range until it is at most 0.25 wide, which takes six trials from size 12. `small`
    // is a size that fitted, or 1, which is not tried, so text in a tiny box can still overflow.
    float small = 1;
    for (float large = style.size; large - small > 0.25f;) {
        const float middle = (small + large) / 2;
        (fits(setAt(middle)) ? small : large) = middle;
    }
    return setAt(small);
}

/// The share of the spare room that lies before the text.
template <class Alignment>
float leadingShare(Alignment alignment)
{
    // Relies on the order of the enumerators: 0, 1 and 2 become 0, 0.5 and 1.
    return static_cast<int>(alignment) / 2.f;
}

/// Paints `colour` over the sheet through the alpha of `shape`.
void stamp(Image& sheet, const Image& shape, Vec2 corner, Colour colour)
{
    const int left = std::lround(corner.x);
    const int top = std::lround(corner.y);
    for (int y = std::max(-top, 0); y < std::min(shape.height, sheet.height - top); ++y) {
        for (int x = std::max(-left, 0); x < std::min(shape.width, sheet.width - left); ++x) {
            const int over = shape.at(x, y).a * colour.a / 255;
            if (over == 0)
                continue;
            Colour& pixel = sheet.at(left + x, top + y);
            // What is left of the old pixel's alpha: 128 over an opaque pixel leaves 127, and the
            // sum stays at 255 or less. `over` is not 0 here, so `mix` never divides by zero.
            const int under = pixel.a * (255 - over) / 255;
            const auto mix = [&](int a, int b) { return std::uint8_t((a * over + b * under) / (over + under)); };
            pixel = {mix(colour.r, pixel.r), mix(colour.g, pixel.g), mix(colour.b, pixel.b),
                     std::uint8_t(over + under)};
        }
    }
}

/// The paragraph in the middle of a sheet of `pixels`.
Image paint(const Font& font, const Paragraph& paragraph, const TextStyle& style, Size pixels, float density)
{
    Image sheet = Image::filled(pixels.width, pixels.height, colours::clear);
    const float fontSize = paragraph.fontSize * density;
    const Rect block = Rect::around(pixels.centre(), paragraph.extent * density);
    const auto paintLines = [&](float outline, Vec2 offset, Colour colour) {
        float y = block.y + font.lineHeight(fontSize) / 2;
        for (const std::string& line : paragraph.lines) {
            const float width = font.width(line, fontSize);
            const Vec2 centre{block.x + (block.width - width) * leadingShare(style.align) + width / 2, y};
            const Image shape = font.render(line, fontSize, outline * density);
            stamp(sheet, shape, centre + offset * density - Vec2{shape.width, shape.height} / 2, colour);
            y += font.lineHeight(fontSize);
        }
    };
    // Later passes cover earlier ones, so the shadow goes first and the letters last. Image rows
    // run downwards, hence the turned sign of the shadow's y.
    if (style.shadowOffset != Vec2{})
        paintLines(style.outlineWidth, {style.shadowOffset.x, -style.shadowOffset.y}, style.shadowColour);
    if (style.outlineWidth > 0)
        paintLines(style.outlineWidth, {}, style.outlineColour);
    paintLines(0, {}, style.colour);
    return sheet;
}

} // namespace

Label::Label(std::string text, TextStyle style) : text_(std::move(text)), style_(std::move(style))
{
    setAnchor({0.5f, 0.5f});
    typeset();
}

void Label::setText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    typeset();
}

void Label::setStyle(TextStyle style)
{
    style_ = std::move(style);
    typeset();
}

void Label::typeset()
{
    picture_ = {};
    setSize(style_.box);
    const auto font = Font::load(style_.font);
    if (!font || text_.empty())
        return;

    const Paragraph paragraph = fit(*font, text_, style_);
    const Size extent = paragraph.extent;
    setSize({width() > 0 ? width() : extent.width, height() > 0 ? height() : extent.height});

    // The margin has room for the outline, the shadow and letters that lean out of their line.
    const float margin = style_.outlineWidth + style_.shadowOffset.length() + paragraph.fontSize / 10 + 1;
    const Size sheet{extent.width + 2 * margin, extent.height + 2 * margin};
    // Lowered for a large sheet so that neither side passes `Image::maxSide`; the 1 taken off
    // leaves room for rounding up.
    const float density = std::min(pixelsPerUnit, (Image::maxSide - 1) / std::max(sheet.width, sheet.height));
    const Size pixels{std::ceil(sheet.width * density), std::ceil(sheet.height * density)};
    // Holds copies and nothing of the label itself, so it can still paint after the label's text
    // or style has changed.
    const auto source = [=, style = style_] { return paint(*font, paragraph, style, pixels, density); };
    picture_ = Picture::fromTexture(std::make_shared<Texture>(text_, pixels, source), density);

    // Heights run upwards here, so text at the top has all the spare height below it: a text 30
    // high in a box of 50 starts at 20.
    const Vec2 corner{(width() - extent.width) * leadingShare(style_.align),
                      (height() - extent.height) * (1 - leadingShare(style_.verticalAlign))};
    picture_.box = Rect::around(corner + extent.centre(), picture_.size);
}

void Label::draw(Canvas& canvas) const
{
    canvas.drawPicture(picture_);
}

} // namespace engine
