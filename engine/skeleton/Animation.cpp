#include "engine/skeleton/Animation.h"

#include <algorithm>

namespace engine {
namespace {

float eased(Channel::Ease ease, float t)
{
    using enum Channel::Ease;
    switch (ease) {
    case Smooth: return (1 - std::cos(radians(180 * t))) / 2;
    case In: return 1 - std::cos(radians(90 * t));
    case Out: return std::sin(radians(90 * t));
    case Back: return 1 + (1 - t) * (1 - t) * (3 * t - 1);
    case Hold: return 0;
    case Linear: break;
    }
    return t;
}

} // namespace

void Pose::leanTowards(const Pose& other, float share)
{
    for (std::size_t i = 0; i < bones.size(); ++i) {
        bones[i].place = lerp(bones[i].place, other.bones[i].place, share);
        bones[i].scale = lerp(bones[i].scale, other.bones[i].scale, share);
        bones[i].angle += std::remainder(other.bones[i].angle - bones[i].angle, 360.0f) * share;
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        std::ranges::transform(slots[i].colour, other.slots[i].colour, slots[i].colour.begin(),
                               [share](float own, float theirs) { return std::lerp(own, theirs, share); });
}

Channel::Value Channel::valueAt(float time) const
{
    if (repeats && keys.back().time > 0)
        time = std::fmod(time, keys.back().time);
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end() || kind == Kind::Show)
        return last.value;

    const float share = eased(last.ease, (time - last.time) / (next->time - last.time));
    Value value;
    std::ranges::transform(last.value, next->value, value.begin(),
                           [share](float from, float to) { return std::lerp(from, to, share); });
    return value;
}

void Animation::apply(float time, const Pose& rest, Pose& pose) const
{
    for (const Channel& channel : channels) {
        const Channel::Value value = channel.valueAt(time);
        const int i = channel.target;
        using enum Channel::Kind;
        switch (channel.kind) {
        case Rotate: pose.bones[i].angle = rest.bones[i].angle + value[0]; break;
        case Move: pose.bones[i].place = rest.bones[i].place + Vec2{value[0], value[1]}; break;
        case Scale: pose.bones[i].scale = {value[0], value[1]}; break;
        case Show: pose.slots[i].attachment = static_cast<int>(value[0]); break;
        case Alpha: pose.slots[i].colour[3] = value[0]; break;
        case Tint: std::ranges::copy(value, pose.slots[i].colour.begin()); break;
        }
    }
}

} // namespace engine
