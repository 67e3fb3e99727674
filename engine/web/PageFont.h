#pragma once

#include "engine/render/Font.h"
#include "engine/web/PagePainter.h"

#include <map>

namespace engine {

/// The page's face at one size, with the words that have been drawn in it.
class PageFont {
public:
    struct Lines {
        bool under;
        bool through;
    };

    PageFont(std::shared_ptr<const Font> face, float size, Lines lines);

    float height() const { return face_->lineHeight(size_); }
    /// From the top of a line to its baseline.
    float ascent() const { return 0.8f * height(); }
    float width(const std::string& word) const { return face_->width(word, size_); }

    void paint(PagePainter& painter, const std::string& word, const Rect& box, Colour colour);

private:
    const Texture* textureOf(const std::string& word);

    std::shared_ptr<const Font> face_;
    float size_;
    Lines lines_;
    std::map<std::string, std::shared_ptr<Texture>> words_;
};

} // namespace engine
