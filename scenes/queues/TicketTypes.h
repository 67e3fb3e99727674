#pragma once

#include "library/Engine.h"

// The six tickets of the tearing queues. Places are in the layout area.
namespace fair::tickets {

constexpr int typeCount = 6;

struct Piece {
    /// The end of the picture's name: "A" of "Tiket3A.png" or of "PetunjukArahSobekanTiket3A.png".
    const char* letter;
    Vec2 at;
};

/// How a torn strip flies off: it springs back from `skew` about `anchor` while it moves by `offset`.
struct Flight {
    Vec2 anchor;
    Vec2 skew;
    Vec2 offset;
};

struct TearLine {
    Piece guide;
    std::vector<Vec2> points;
};

struct Type {
    Vec2 whole;
    /// One line sends both strips off. Each of two lines sends off the strip with its index; the middle one is last.
    std::vector<Piece> strips;
    Flight flights[2];
    std::vector<TearLine> lines;
};

/// `number` runs from 1 to `typeCount`.
const Type& type(int number);

} // namespace fair::tickets
