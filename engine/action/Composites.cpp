/*
 * Combines actions into longer ones, in a row or side by side. Repeats and endless loops are
 * chains too, with one stored step and a larger count. Both playbacks pass the time on to their
 * open parts and finish the parts that time has passed. They check run.stopped before going on,
 * since a step may end the whole run.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

using Actions = std::shared_ptr<const std::vector<Action>>;

constexpr std::size_t endless = std::numeric_limits<std::size_t>::max();

/// Plays `count` steps one after the other, going round the list as often as that takes.
class Chain final : public Playback {
public:
    Chain(Actions steps, std::size_t count) : steps_(std::move(steps)), count_(count) {}

    // Steps of 1 s and 2 s sought at 2.5 s: the first is finished, stepStart_ becomes 1, and the
    // second is sought at 1.5 s.
    void seek(Run& run, double seconds) override
    {
        // The last step stays open, so that an ease can overshoot it and come back.
        while (!run.stopped && index_ + 1 < count_ && hasReached(seconds, stepStart_ + step().duration())) {
            // An endless round without length would be reached again at once and keep this loop
            // going for good, so it gets one round per call.
            const bool wouldSpin = count_ == endless && step().duration() == 0;
            finishStep(run);
            if (wouldSpin)
                return;
        }
        // Only the first step may see a time before its start, as when an ease draws back. Later
        // ones are held at 0, because the steps before them are already finished.
        if (!run.stopped && index_ < count_)
            playback(run).seek(run, index_ == 0 ? seconds : std::max(0.0, seconds - stepStart_));
    }

    void finish(Run& run) override
    {
        while (!run.stopped && index_ < count_)
            finishStep(run);
    }

private:
    // The index counts steps played, not places in the list: the third round of a repeat has index
    // 2 and still finds the single stored step.
    const Action& step() const { return (*steps_)[index_ % steps_->size()]; }

    // Starts a step only when it is first needed, so it reads the node as the steps before it left
    // it.
    Playback& playback(Run& run)
    {
        if (!current_)
            current_ = step().start(run.node);
        return *current_;
    }

    void finishStep(Run& run)
    {
        playback(run).finish(run);
        current_.reset();
        stepStart_ += step().duration();
        ++index_;
    }

    Actions steps_;
    std::size_t count_;
    std::size_t index_ = 0;
    double stepStart_ = 0;
    std::unique_ptr<Playback> current_;
};

class Together final : public Playback {
public:
    // Unlike a chain, starts its parts together, so each reads the node before any of them has
    // changed it.
    Together(const std::vector<Action>& actions, double duration, Node& node) : duration_(duration)
    {
        for (const Action& action : actions)
            parts_.push_back({action.duration(), action.start(node)});
    }

    void seek(Run& run, double seconds) override
    {
        // With parts of 1 s and 3 s at 1.5 s, the first is finished and the second sought. Holding
        // the time at 0 or more lets a part without length act even while an ease draws back.
        for (Part& part : parts_) {
            // The longest parts stay open, like the last step of a chain.
            if (part.duration < duration_ && hasReached(std::max(0.0, seconds), part.duration))
                finishPart(run, part);
            else if (part.playback && !run.stopped)
                part.playback->seek(run, seconds);
        }
    }

    void finish(Run& run) override
    {
        for (Part& part : parts_)
            finishPart(run, part);
    }

private:
    struct Part {
        double duration;
        std::unique_ptr<Playback> playback;
    };

    static void finishPart(Run& run, Part& part)
    {
        // Moving the playback out leaves null behind, so a part is finished at most once, even
        // though finish() goes through the list again.
        if (const auto playback = std::move(part.playback); playback && !run.stopped)
            playback->finish(run);
    }

    double duration_;
    std::vector<Part> parts_;
};

Action chain(std::vector<Action> steps, std::size_t count, double duration)
{
    return {duration, [steps = std::make_shared<const std::vector<Action>>(std::move(steps)), count](Node&) {
                return std::make_unique<Chain>(steps, count);
            }};
}

} // namespace

Action sequence(std::vector<Action> steps)
{
    double duration = 0;
    for (const Action& step : steps)
        duration += step.duration();
    // Read before the steps are moved away; inside the call below, the list might already be
    // empty.
    const std::size_t count = steps.size();
    return chain(std::move(steps), count, duration);
}

Action spawn(std::vector<Action> parts)
{
    double duration = 0;
    for (const Action& part : parts)
        duration = std::max(duration, part.duration());
    return {duration, [parts = std::move(parts), duration](Node& node) {
                return std::make_unique<Together>(parts, duration, node);
            }};
}

Action repeat(int times, Action round)
{
    const double duration = round.duration() * times;
    // A negative count plays nothing, and the Action constructor raises the negative duration to
    // 0.
    return chain({std::move(round)}, std::max(times, 0), duration);
}

Action forever(Action round)
{
    return chain({std::move(round)}, endless, std::numeric_limits<double>::infinity());
}

} // namespace engine
