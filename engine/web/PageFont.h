#pragma once

#include "engine/render/Font.h"
#include "engine/web/PagePainter.h"
#include "engine/web/WordAtlas.h"

namespace engine {

/// The page's face at one size. Its words are set in the page's atlas, at the size at which they show.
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

    /// `scale` is the pixels of the screen to a pixel of the page. A word that finds no room is left out this frame.
    void paint(PagePainter& painter, WordAtlas& atlas, const std::string& word, const Rect& box, Colour colour,
               float scale) const;

private:
    std::shared_ptr<const Font> face_;
    float size_;
    Lines lines_;
};

} // namespace engine
