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

    /// How a word is set: what of it, and at how many pixels of the screen to a pixel of the page. Chosen once, when
    /// the page is laid out, so that every word fits a sheet of the atlas and no frame tries one that never will.
    struct Setting {
        /// All of the word, or the part of it that fits, from its start.
        std::string text;
        float scale;
        /// Of the text, in pixels of the page.
        float width;
        bool isCut = false;
    };

    PageFont(std::shared_ptr<const Font> face, float size, Lines lines);

    float height() const { return face_->lineHeight(size_); }
    /// From the top of a line to its baseline.
    float ascent() const { return 0.8f * height(); }
    float width(const std::string& word) const { return face_->width(word, size_); }
    /// Drawn over a word, after it.
    Lines lines() const { return lines_; }

    /// At `scale`, or smaller when it would be wider or taller than a sheet, or cut when smaller would be too small to
    /// read.
    Setting settingOf(const std::string& word, float scale) const;

    /// The word, set as `setting` says, over the start of `box`. One that finds no room is left out this frame. Without
    /// an atlas, for a painter that only weighs, the word is taken at the size it is set at and no sheet is touched.
    void paint(PagePainter& painter, WordAtlas* atlas, const Setting& setting, const Rect& box, Colour colour) const;

private:
    std::shared_ptr<const Font> face_;
    float size_;
    Lines lines_;
};

} // namespace engine
