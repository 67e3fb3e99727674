#pragma once

#include "engine/render/AlphaMap.h"

#include <functional>

namespace engine {

/// The cells of the screen that something opaque hides. Shapes are laid on it from the front to the back.
class Cover {
public:
    /// What a shape is like over a box of the screen.
    using Survey = std::function<Alpha(const Rect&)>;

    explicit Cover(Size screen);

    bool hides(const Rect& bounds) const;
    /// Returns boxes, which do not overlap, around what can be seen of a shape; where it is opaque, it hides what is
    /// laid on later.
    std::vector<Rect> layOn(const Rect& bounds, const Survey& survey);

private:
    /// Columns or rows, without `end`.
    struct Range {
        int first;
        int end;
    };

    static Range cellsBetween(float from, float to, int cells);
    Rect boxOf(Range columns, int row) const;

    Size screen_;
    int columns_;
    int rows_;
    std::vector<char> hidden_;
};

} // namespace engine
