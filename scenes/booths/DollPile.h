#pragma once

#include "library/Engine.h"

namespace fair {

/// The soft toys in the claw machine's case, which push one another apart, rest on one another and sink to the floor.
/// A doll that is hidden has been caught, and takes no further part.
class DollPile {
public:
    static constexpr int none = -1;

    /// Scatters the dolls in mid-air, as children of `machine`.
    void fill(Node& machine, int z);
    /// One frame of settling; the dolls also give way to the pole.
    void settle(const Node& pole);

    /// The index of the first doll that a claw at `grip` can take, or `none`.
    int firstInReach(Vec2 grip) const;
    Sprite& operator[](int index) const { return *dolls.at(index); }

private:
    std::vector<Sprite*> dolls;
};

} // namespace fair
