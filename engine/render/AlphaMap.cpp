/*
 * Sorts an image's pixels into square tiles and tells from them whether a rectangle is clear,
 * opaque or mixed, without reading pixels again. The constructor reads the image once and stores
 * running totals over the tiles. The query turns its rectangle into a range of tiles and combines
 * four totals, so its cost does not grow with the area.
 */
#include "engine/render/AlphaMap.h"

#include <algorithm>
#include <span>

namespace engine {
namespace {

constexpr int tileSide = 8;

Alpha alphaOfTile(const Image& image, int column, int row)
{
    std::uint8_t any = 0;
    std::uint8_t all = 255;
    const int left = column * tileSide;
    const int width = std::min(tileSide, image.width - left);
    for (int y = row * tileSide; y < std::min((row + 1) * tileSide, image.height); ++y)
        for (const Colour pixel : std::span{&image.at(left, y), static_cast<std::size_t>(width)}) {
            any |= pixel.a;
            all &= pixel.a;
        }
    return any == 0 ? Alpha::Clear : all == 255 ? Alpha::Opaque : Alpha::Mixed;
}

int tileAt(float pixel, int tiles)
{
    // Clamped to the edge tiles: of 3 tiles, pixel -5 gives 0 and pixel 100 gives 2.
    return static_cast<int>(std::min(tiles - 1.f, std::max(0.f, pixel / tileSide)));
}

} // namespace

AlphaMap::AlphaMap(const Image& image)
    : columns_((image.width + tileSide - 1) / tileSide), rows_((image.height + tileSide - 1) / tileSide),
      sums_((columns_ + 1) * (rows_ + 1))
{
    for (int row = 0; row < rows_; ++row) {
        Sums inRow;
        for (int column = 0; column < columns_; ++column) {
            const Alpha alpha = alphaOfTile(image, column, row);
            // A mixed tile counts in both sums.
            inRow.drawn += alpha != Alpha::Clear;
            inRow.seeThrough += alpha != Alpha::Opaque;
            // Covers all rows above, up to and including this column. Row 0 and column 0 of the
            // sums are never written and stay zero.
            const Sums above = sumsAt(column + 1, row);
            sums_[(row + 1) * (columns_ + 1) + column + 1] = {above.drawn + inRow.drawn,
                                                              above.seeThrough + inRow.seeThrough};
        }
    }
}

Alpha AlphaMap::over(const Rect& area) const
{
    const int left = tileAt(area.x, columns_);
    const int right = tileAt(area.right(), columns_) + 1;
    const int first = tileAt(area.y, rows_);
    const int end = tileAt(area.top(), rows_) + 1;
    const auto count = [&](int Sums::*kind) {
        // The last corner was subtracted twice, so it is added back.
        return sumsAt(right, end).*kind - sumsAt(left, end).*kind - sumsAt(right, first).*kind +
               sumsAt(left, first).*kind;
    };
    return count(&Sums::drawn) == 0 ? Alpha::Clear : count(&Sums::seeThrough) == 0 ? Alpha::Opaque : Alpha::Mixed;
}

} // namespace engine
