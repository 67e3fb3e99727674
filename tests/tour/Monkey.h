#pragma once

#include "tests/tour/GameStage.h"
#include "tests/tour/Visit.h"

namespace fair::tour {

/// A toddler. Round after round it lets the visit be played up to some moment, then taps, drags, rubs, presses back
/// and leaves the app at random. After each round the way to the map must be open and nothing may be left behind.
class Monkey {
public:
    Monkey(GameStage& stage, Tour& tour) : stage_(stage), tour_(tour) {}

    /// Takes about that many frames, between two proper visits. Throws `Failure` at what it breaks.
    void pester(const Visit& visit, long frames);

private:
    void playUntilInterrupted(const Visit& visit, long frames);
    void rampage(long frames);
    void doSomething();
    Vec2 somewhere();
    void findTheMap();
    void checkNothingIsLeft();

    GameStage& stage_;
    Tour& tour_;
    /// The objects outside the running scene at the first look.
    std::optional<int> usualStrays_;
};

} // namespace fair::tour
