#include "engine/action/Actions.h"

#include <algorithm>

namespace engine {
namespace {

using Curve = std::function<double(double)>;
using std::numbers::pi;

class Eased final : public Playback {
public:
    Eased(std::unique_ptr<Playback> inner, double duration, Curve curve)
        : inner_(std::move(inner)), duration_(duration), curve_(std::move(curve))
    {
    }

    void seek(Run& run, double seconds) override
    {
        // What an outer ease overshoots is passed on as it is: the curves only make sense from 0 to 1.
        const double within = std::clamp(seconds, 0.0, duration_);
        inner_->seek(run, curve_(within / duration_) * duration_ + (seconds - within));
    }
    void finish(Run& run) override { inner_->finish(run); }

private:
    std::unique_ptr<Playback> inner_;
    double duration_;
    Curve curve_;
};

Action eased(Action action, Curve curve)
{
    const double duration = action.duration();
    if (duration == 0 || std::isinf(duration))
        return action;
    return {duration, [action = std::move(action), curve = std::move(curve)](Node& node) {
                return std::make_unique<Eased>(action.start(node), action.duration(), curve);
            }};
}

/// The same curve played from its end: an ease-in becomes an ease-out.
Curve mirrored(Curve curve)
{
    return [curve = std::move(curve)](double t) { return 1 - curve(1 - t); };
}

Curve inAndOut(Curve in)
{
    return [in = std::move(in)](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

double sine(double t)
{
    return 1 - std::cos(t * pi / 2);
}

/// Draws back by a tenth of the way before it sets off.
double back(double t)
{
    constexpr double pull = 1.70158;
    return t * t * (t + pull * (t - 1));
}

/// A ball dropped onto the end value, each hop half as long as the one before.
double drop(double t)
{
    constexpr double fallTime = 4.0 / 11;
    double apex = 0;
    double half = fallTime;
    while (t > apex + half && half > fallTime / 8) {
        apex += half * 1.5;
        half /= 2;
    }
    return 1 - (half * half - (t - apex) * (t - apex)) / (fallTime * fallTime);
}

double decay(double t)
{
    return std::exp2(-10 * t);
}

} // namespace

Action sineIn(Action action)
{
    return eased(std::move(action), sine);
}

Action sineOut(Action action)
{
    return eased(std::move(action), mirrored(sine));
}

Action sineInOut(Action action)
{
    return eased(std::move(action), [](double t) { return sine(2 * t) / 2; });
}

Action backIn(Action action)
{
    return eased(std::move(action), back);
}

Action backOut(Action action)
{
    return eased(std::move(action), mirrored(back));
}

Action backInOut(Action action)
{
    return eased(std::move(action), inAndOut(back));
}

Action bounceOut(Action action)
{
    return eased(std::move(action), drop);
}

Action bounceInOut(Action action)
{
    return eased(std::move(action), inAndOut(mirrored(drop)));
}

Action exponentialOut(Action action)
{
    return eased(std::move(action), [](double t) { return 1 - decay(t); });
}

Action elasticOut(Action action, float period)
{
    return eased(std::move(action), [period](double t) { return 1 - decay(t) * std::cos(2 * pi * t / period); });
}

} // namespace engine
