#include "engine/web/PageFont.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr float largestSize = 400;
/// A word is set smaller to fit a sheet only while its letters stay at least this many pixels to the em.
constexpr float smallestShrunkSize = 6;

/// The start of `word` that is at most `bytes` long, without cutting a letter in two.
std::string startOf(const std::string& word, std::size_t bytes)
{
    bytes = std::min(bytes, word.size());
    while (bytes > 0 && bytes < word.size() && (static_cast<unsigned char>(word[bytes]) & 0xc0) == 0x80)
        --bytes;
    return word.substr(0, bytes);
}

} // namespace

PageFont::PageFont(std::shared_ptr<const Font> face, float size, Lines lines)
    : face_(std::move(face)), size_(std::clamp(size, 1.f, largestSize)), lines_(lines)
{
}

PageFont::Setting PageFont::settingOf(const std::string& word, float scale) const
{
    const float room = WordAtlas::largestWord;
    const float wide = width(word);
    const float fit = std::min({1.f, room / std::max(wide * scale, 1.f), room / std::max(height() * scale, 1.f)});
    if (fit == 1 || size_ * scale * fit >= smallestShrunkSize)
        return {word, scale * fit, wide};
    // Too long to read when shrunk: as much of it as fits is set at its own size, found by halving.
    scale *= std::min(1.f, room / std::max(height() * scale, 1.f));
    std::size_t fits = 0;
    for (std::size_t low = 0, high = word.size(); low < high;) {
        const std::size_t middle = (low + high + 1) / 2;
        if (width(startOf(word, middle)) * scale <= room)
            fits = low = middle;
        else
            high = middle - 1;
    }
    std::string text = startOf(word, fits);
    const float textWidth = width(text);
    return {std::move(text), scale, textWidth, true};
}

void PageFont::paint(PagePainter& painter, WordAtlas* atlas, const Setting& setting, const Rect& box,
                     Colour colour) const
{
    const float scale = setting.scale;
    const std::string& text = setting.text;
    const auto set = [&] { return face_->render(text, size_ * scale, 0); };
    const Size expected{std::ceil(setting.width * scale), std::ceil(height() * scale)};
    std::optional<WordAtlas::Place> place;
    if (text != " " && !text.empty())
        place = atlas ? atlas->find(this, text, expected, set) : WordAtlas::Place{nullptr, {{}, expected}};
    if (place) {
        // The whole texture is laid over the page so that the word's own pixels fall on its box.
        const Rect part{box.x, box.y, setting.isCut ? setting.width : box.width, box.height};
        const Rect shown = Rect::around(part.centre(), place->pixels.size() * (1 / scale));
        const Size sheetSize = place->texture ? place->texture->size() : place->pixels.size();
        const Rect sheet{shown.origin() - place->pixels.origin() * (1 / scale), sheetSize * (1 / scale)};
        painter.paint(place->texture, sheet, {shown}, colour);
    }
    const float thickness = std::ceil(size_ / 16);
    const auto rule = [&](float y) { painter.fill({{box.x, box.y + y, box.width, thickness}}, colour); };
    if (lines_.under)
        rule(ascent() + thickness);
    if (lines_.through)
        rule(ascent() - size_ / 3);
}

} // namespace engine
