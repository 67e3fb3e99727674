#include "engine/web/PageFont.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float largestSize = 400;

} // namespace

PageFont::PageFont(std::shared_ptr<const Font> face, float size, Lines lines)
    : face_(std::move(face)), size_(std::clamp(size, 1.f, largestSize)), lines_(lines)
{
}

void PageFont::paint(PagePainter& painter, WordAtlas& atlas, const std::string& word, const Rect& box, Colour colour,
                     float scale) const
{
    const auto set = [&] {
        return width(word) * scale < Image::maxSide ? face_->render(word, size_ * scale, 0) : Image{};
    };
    if (const auto place = word == " " ? std::nullopt : atlas.find(this, word, set)) {
        // The whole texture is laid over the page so that the word's own pixels fall on its box.
        const Rect shown = Rect::around(box.centre(), place->pixels.size() * (1 / scale));
        const Rect sheet{shown.origin() - place->pixels.origin() * (1 / scale), place->texture->size() * (1 / scale)};
        painter.paint(*place->texture, sheet, {shown}, colour);
    }
    const float thickness = std::ceil(size_ / 16);
    const auto rule = [&](float y) { painter.fill({{box.x, box.y + y, box.width, thickness}}, colour); };
    if (lines_.under)
        rule(ascent() + thickness);
    if (lines_.through)
        rule(ascent() - size_ / 3);
}

} // namespace engine
