#pragma once

#include <functional>
#include <memory>

namespace engine {

class Node;

/// One run of an action on a node, shared by all the steps inside it.
struct Run {
    Node& node;
    bool stopped = false;
};

/// The state of an action that has started.
class Playback {
public:
    virtual ~Playback() = default;
    /// Shows the state `seconds` after the start. An ease may go back, or beyond either end.
    virtual void seek(Run& run, double seconds) = 0;
    /// Shows the exact end state. Called once.
    virtual void finish(Run& run) = 0;
};

/// Something that a node does over time. A value: it can be copied, nested and run any number of times.
class Action {
public:
    using Starter = std::function<std::unique_ptr<Playback>(Node&)>;

    Action(double duration, Starter starter);

    /// In seconds; infinite for an action that never ends.
    double duration() const { return duration_; }
    std::unique_ptr<Playback> start(Node& node) const { return (*starter_)(node); }

private:
    double duration_;
    std::shared_ptr<const Starter> starter_;
};

/// Whether `seconds` has reached `end`, so that six steps of 1/60 s do reach the float 0.1.
constexpr bool hasReached(double seconds, double end)
{
    return seconds >= end - 1e-4;
}

/// Sets a state for a progress that runs from 0 to exactly 1.
using Interpolator = std::function<void(float progress)>;

/// A new kind of gradual change: `begin` reads the node's start values and returns what to do with the progress.
Action tween(float seconds, std::function<Interpolator(Node&)> begin);

/// A new kind of step that takes no time.
Action instant(std::function<void(Node&)> act);

} // namespace engine
