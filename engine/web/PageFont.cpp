#include "engine/web/PageFont.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

/// Words are set finer than the design grid, to stay crisp on large screens.
constexpr float pixelsPerUnit = 2;
constexpr float largestSize = 400;

} // namespace

PageFont::PageFont(std::shared_ptr<const Font> face, float size, Lines lines)
    : face_(std::move(face)), size_(std::clamp(size, 1.f, largestSize)), lines_(lines)
{
}

const Texture* PageFont::textureOf(const std::string& word)
{
    const auto [entry, isNew] = words_.try_emplace(word);
    if (isNew && word != " " && width(word) * pixelsPerUnit < Image::maxSide)
        if (Image image = face_->render(word, size_ * pixelsPerUnit, 0); !image.isEmpty())
            entry->second = Texture::fromImage(word, std::move(image));
    return entry->second.get();
}

void PageFont::paint(PagePainter& painter, const std::string& word, const Rect& box, Colour colour)
{
    if (const Texture* texture = textureOf(word)) {
        const Rect place = Rect::around(box.centre(), texture->size() * (1 / pixelsPerUnit));
        painter.paint(*texture, place, {place}, colour);
    }
    const float thickness = std::ceil(size_ / 16);
    const auto rule = [&](float y) { painter.fill({{box.x, box.y + y, box.width, thickness}}, colour); };
    if (lines_.under)
        rule(ascent() + thickness);
    if (lines_.through)
        rule(ascent() - size_ / 3);
}

} // namespace engine
