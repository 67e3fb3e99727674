/*
 * Provides the actions that change a node's position, scale, rotation, skew, colour, opacity or
 * visibility. Each builder only stores its target; the start value is read from the node when the
 * action starts. From then on an interpolator sets the node's state for each progress it is given,
 * which an ease may take below 0 or above 1.
 */
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

/// Carries the node to `target` in arcs of the given height, along with whatever else moves it meanwhile.
Interpolator travel(Node& node, Vec2 target, float height, int jumps)
{
    const Vec2 start = node.position();
    return [=, &node, lastSet = start, drift = Vec2{}](float progress) mutable {
        // The fraction of the present jump. With 2 jumps, progress 0.25 gives 0.5, and 4 * height
        // * 0.5 * 0.5 is the full height. At progress 1 the fraction is 0, so the node lands on
        // the target. With 0 jumps it stays 0, which makes a straight move.
        const float arc = std::fmod(progress * static_cast<float>(jumps), 1.f);
        // Whatever moved the node since the last update is kept: if another action pushed it 5 to
        // the right, this and later positions are 5 further right. Setting the position without
        // this would undo the other move.
        drift += node.position() - lastSet;
        lastSet = lerp(start, target, progress) + Vec2{0, 4 * height * arc * (1 - arc)} + drift;
        node.setPosition(lastSet);
    };
}

Interpolator rescale(Node& node, Vec2 target)
{
    return [&node, start = node.scale(), target](float progress) { node.setScale(lerp(start, target, progress)); };
}

Interpolator turn(Node& node, float start, float target)
{
    return [&node, start, target](float progress) { node.setRotation(std::lerp(start, target, progress)); };
}

std::uint8_t mixChannel(int from, int to, float progress)
{
    // An ease can overshoot: from 0 to 255 at progress 1.2 gives 306, which is held at 255.
    // Without the clamp the narrowing to eight bits would wrap it to 50.
    return static_cast<std::uint8_t>(std::clamp(std::lround(std::lerp(from, to, progress)), 0L, 255L));
}

} // namespace

Action delay(float seconds)
{
    return tween(seconds, [](Node&) { return [](float) {}; });
}

Action call(std::function<void()> function)
{
    return instant([function = std::move(function)](Node&) { function(); });
}

Action place(Vec2 position)
{
    return instant([position](Node& node) { node.setPosition(position); });
}

Action show()
{
    return instant([](Node& node) { node.setVisible(true); });
}

Action hide()
{
    return instant([](Node& node) { node.setVisible(false); });
}

Action removeSelf()
{
    return instant(&Node::removeFromParent);
}

Action moveTo(float seconds, Vec2 position)
{
    return jumpTo(seconds, position, 0, 0);
}

Action moveBy(float seconds, Vec2 offset)
{
    return jumpBy(seconds, offset, 0, 0);
}

Action jumpTo(float seconds, Vec2 position, float height, int jumps)
{
    return tween(seconds, [=](Node& node) { return travel(node, position, height, jumps); });
}

Action jumpBy(float seconds, Vec2 offset, float height, int jumps)
{
    // The target is worked out at the start of the run, so a second jump in a sequence goes on
    // from where the first one ended.
    return tween(seconds, [=](Node& node) { return travel(node, node.position() + offset, height, jumps); });
}

Action scaleTo(float seconds, Scale scale)
{
    return tween(seconds, [scale](Node& node) { return rescale(node, scale); });
}

Action scaleBy(float seconds, Scale factor)
{
    return tween(seconds, [factor](Node& node) {
        return rescale(node, {node.scale().x * factor.x, node.scale().y * factor.y});
    });
}

Action rotateTo(float seconds, float angle)
{
    return tween(seconds, [angle](Node& node) {
        // Shifts the start by whole turns and keeps the target exact. From 350 to 10 the
        // difference is -340, its remainder 20, so the node turns from -10 to 10 and not back
        // through 340 degrees.
        return turn(node, angle - std::remainder(angle - node.rotation(), 360.f), angle);
    });
}

Action rotateBy(float seconds, float angle)
{
    // Not shortened like rotateTo: an angle of 720 makes two full turns.
    return tween(seconds, [angle](Node& node) { return turn(node, node.rotation(), node.rotation() + angle); });
}

Action skewTo(float seconds, Vec2 angles)
{
    return tween(seconds, [angles](Node& node) {
        return [&node, start = node.skew(), angles](float progress) { node.setSkew(lerp(start, angles, progress)); };
    });
}

Action fadeTo(float seconds, int opacity)
{
    return tween(seconds, [opacity](Node& node) {
        return [&node, start = node.opacity(), opacity](float progress) {
            node.setOpacity(mixChannel(start, opacity, progress));
        };
    });
}

Action fadeIn(float seconds)
{
    return fadeTo(seconds, 255);
}

Action fadeOut(float seconds)
{
    return fadeTo(seconds, 0);
}

Action tintTo(float seconds, Colour colour)
{
    return tween(seconds, [to = colour](Node& node) {
        return [&node, from = node.colour(), to](float progress) {
            node.setColour({mixChannel(from.r, to.r, progress), mixChannel(from.g, to.g, progress),
                            mixChannel(from.b, to.b, progress)});
        };
    });
}

Action blink(float seconds, int times)
{
    return tween(seconds, [times](Node& node) {
        return [&node, wasVisible = node.isVisible(), times](float progress) {
            // Each round is hidden in its first half and shown in its second. Progress 1 needs its
            // own case, because the fraction is 0 again there and would leave the node hidden.
            node.setVisible(progress == 1 ? wasVisible : std::fmod(progress * static_cast<float>(times), 1.f) > 0.5f);
        };
    });
}

} // namespace engine
