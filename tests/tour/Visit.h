#pragma once

#include "tests/tour/Tour.h"

#include <optional>

namespace fair::tour {

/// One named part of the tour. Each file in players/ makes its own known with a `Registration`.
struct Visit {
    std::string name;
    /// The attraction that is entered from the map before `play`. Without one, `play` finds its own way.
    std::optional<int> attraction{};
    /// The change of the stored total that the visit must bring, where it is always the same.
    std::optional<int> stars{};
    /// Plays from there until the map is back.
    void (*play)(Tour&);
    /// For a visit that can be played only once in a home: the way from the map to its screens, for the monkey.
    void (*enter)(Tour&) = nullptr;
    /// Too long for the whole tour.
    bool onlyWhenNamed = false;

    /// Enters, plays and checks the stars.
    void playThrough(Tour& tour) const;
};

struct Registration {
    explicit Registration(Visit visit);
};

/// Every visit: those that find their own way first, then the attractions in the order of the map.
std::vector<Visit> allVisits();

} // namespace fair::tour
