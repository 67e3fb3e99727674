/*
 * Composes small scale, fade and move actions, and moves or springs nodes directly. The arrivals
 * and exits only name the scale they end at, so the caller sets the one they start from.
 */
#include "scenes/common/Motions.h"

#include "library/Layout.h"

namespace fair {

Action popIn(float after, float seconds)
{
    return sequence(delay(after), backOut(scaleTo(seconds, 1)));
}

Action zoomIn(float after, float seconds)
{
    return sequence(delay(after), spawn(fadeIn(seconds), backOut(scaleTo(seconds, 1))));
}

Action popOut(float seconds)
{
    return backIn(scaleTo(seconds, 0));
}

Action drift(float seconds, Vec2 offset)
{
    return forever(sineInOut(moveBy(seconds, offset)), sineInOut(moveBy(seconds, -offset)));
}

Action pulse(float seconds, float first, float second)
{
    return forever(sineInOut(scaleTo(seconds, first)), sineInOut(scaleTo(seconds, second)));
}

Action wobble(float rest)
{
    // The three movements take 0.2 + 0.2 + 0.75 = 1.15 s, and `rest` comes on top of that in each
    // round.
    return forever(scaleTo(0.2f, {0.9f, 1.1f}), scaleTo(0.2f, {1.1f, 0.9f}), elasticOut(scaleTo(0.75f, 1)),
                   delay(rest));
}

void scrollBand(Node& first, Node& second, float length, float way)
{
    const float direction = std::copysign(1.f, way);
    first.shift({way, 0});
    second.shift({way, 0});
    // With `length` 1000, `way` -5 and the window's centre at 512, pieces at -484 and 516 move to
    // -489 and 511. The first is ahead, 1001 past the centre, so it goes to 511 + 1000 = 1511.
    const auto [ahead, behind] =
        (first.x() - second.x()) * direction > 0 ? std::pair(&first, &second) : std::pair(&second, &first);
    if ((ahead->x() - windowCentre().x) * direction > length)
        ahead->setX(behind->x() - length * direction);
}

void springFrom(Node& node, Scale scale, float seconds)
{
    node.setScale(scale);
    node.run(backOut(scaleTo(seconds, 1)));
}

void squash(Node& node, float seconds)
{
    springFrom(node, {1.1f, 0.9f}, seconds);
}

} // namespace fair
