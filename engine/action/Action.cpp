/*
 * Builds the two basic kinds of action, gradual and instant, on one playback that turns seconds
 * into progress. Starting an action calls `begin` for the node, and the interpolator it returns
 * then receives each progress.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {
namespace {

class Tween final : public Playback {
public:
    Tween(double duration, Interpolator interpolate) : duration_(duration), interpolate_(std::move(interpolate)) {}

    void seek(Run&, double seconds) override
    {
        // A zero length has no progress to divide out. An instant action therefore acts in
        // finish() alone, and just once.
        if (duration_ > 0)
            interpolate_(static_cast<float>(seconds / duration_));
    }
    void finish(Run&) override { interpolate_(1); }

private:
    double duration_;
    Interpolator interpolate_;
};

} // namespace

// A negative duration counts as 0. Copies of an action share one starter.
Action::Action(double duration, Starter starter)
    : duration_(std::max(0.0, duration)), starter_(std::make_shared<const Starter>(std::move(starter)))
{
}

Action tween(float seconds, std::function<Interpolator(Node&)> begin)
{
    return {seconds,
            [seconds, begin = std::move(begin)](Node& node) { return std::make_unique<Tween>(seconds, begin(node)); }};
}

Action instant(std::function<void(Node&)> act)
{
    return tween(0, [act = std::move(act)](Node& node) { return [act, &node](float) { act(node); }; });
}

} // namespace engine
