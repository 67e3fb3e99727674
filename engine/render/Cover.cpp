/*
 * Divides the screen into square cells and remembers which of them are already covered by
 * something opaque. Laying a shape surveys its cells that are still open, marks the opaque ones
 * and returns boxes around those that show. The marks are never cleared, so shapes must come front
 * to back.
 */
#include "engine/render/Cover.h"

#include <algorithm>

namespace engine {
namespace {

/// Smaller cells follow outlines more closely, and take more triangles.
constexpr float cellSide = 32;

/// Lengthens the box that ends just below the strip, if there is one of its width.
void stack(std::vector<Rect>& boxes, const Rect& strip)
{
    // Exact comparison works, as lower and left edges are whole multiples of the cell side.
    const auto below = std::ranges::find_if(
        boxes, [&](const Rect& box) { return box.top() == strip.y && box.x == strip.x && box.width == strip.width; });
    if (below == boxes.end())
        boxes.push_back(strip);
    else
        below->height += strip.height;
}

} // namespace

Cover::Cover(Size screen)
    : screen_(screen), columns_(std::ceil(screen.width / cellSide)), rows_(std::ceil(screen.height / cellSide)),
      hidden_(columns_ * rows_)
{
}

Cover::Range Cover::cellsBetween(float from, float to, int cells)
{
    const auto onScreen = [&](float cell) { return static_cast<int>(std::min<float>(cells, std::max(0.f, cell))); };
    // Rounds outwards: 40 to 70 gives cells 1 and 2. A span wholly off screen gives an empty
    // range.
    return {onScreen(std::floor(from / cellSide)), onScreen(std::ceil(to / cellSide))};
}

Rect Cover::boxOf(Range columns, int row) const
{
    const Vec2 corner{columns.first * cellSide, row * cellSide};
    // The last column and row are cut at the screen's edge: on a screen 100 wide, column 3 is 4
    // wide.
    return {
        corner,
        {std::min(columns.end * cellSide, screen_.width) - corner.x, std::min(cellSide, screen_.height - corner.y)}};
}

bool Cover::hides(const Rect& bounds) const
{
    const Range columns = cellsBetween(bounds.x, bounds.right(), columns_);
    const Range rows = cellsBetween(bounds.y, bounds.top(), rows_);
    for (int row = rows.first; row < rows.end; ++row)
        for (int column = columns.first; column < columns.end; ++column)
            if (!hidden_[row * columns_ + column])
                return false;
    // Also reached when no cell is touched, so bounds off the screen count as hidden.
    return true;
}

std::vector<Rect> Cover::layOn(const Rect& bounds, const Survey& survey)
{
    const auto shows = [&](int column, int row) {
        char& hidden = hidden_[row * columns_ + column];
        if (hidden)
            return false;
        const Alpha alpha = survey(boxOf({column, column + 1}, row));
        // An opaque cell is hidden from later shapes, but still shows for this one.
        hidden = alpha == Alpha::Opaque;
        return alpha != Alpha::Clear;
    };

    std::vector<Rect> boxes;
    const Range columns = cellsBetween(bounds.x, bounds.right(), columns_);
    const Range rows = cellsBetween(bounds.y, bounds.top(), rows_);
    for (int row = rows.first; row < rows.end; ++row) {
        for (int column = columns.first; column < columns.end; ++column) {
            const int first = column;
            // The cell that ends a run does not show, so the outer loop may step over it; no cell
            // is asked twice.
            while (column < columns.end && shows(column, row))
                ++column;
            if (column > first)
                stack(boxes, boxOf({first, column}, row));
        }
    }
    return boxes;
}

} // namespace engine
