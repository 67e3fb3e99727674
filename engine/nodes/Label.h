#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace engine {

enum class Align { Left, Centre, Right };
enum class VerticalAlign { Top, Centre, Bottom };

/// How a label sets its text. Lengths are in design units.
struct TextStyle {
    /// The path of a TrueType file.
    std::string font{};
    float size = 12;
    /// Lines wrap at its width. A side of 0 follows the text.
    Size box{};
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// The text is set as much smaller as it takes to fit the box.
    bool shrinkToFit = false;
    /// Where lines wrap when the box has no width; 0 is nowhere.
    float maxLineWidth = 0;
    /// Of the letters; the node's colour tints it.
    Colour colour = colours::white;
    float outlineWidth = 0;
    Colour outlineColour = colours::black;
    /// No offset is no shadow.
    Vec2 shadowOffset{};
    Colour shadowColour = colours::black;
};

/// A node that shows UTF-8 text. It is anchored at its centre, and has the size of its box or of its text.
class Label : public Node {
public:
    Label(std::string text, TextStyle style);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style);

    void draw(Canvas& canvas) const override;

private:
    void typeset();

    std::string text_;
    TextStyle style_;
    Picture picture_;
};

} // namespace engine
