/*
 * Shows part of a picture by cutting its box with straight lines and drawing the polygon that
 * remains. `draw` turns the percentage into one edge for a bar or two clock hands for a slice. The
 * actions move it through `setPercentage`, so its clamping holds for them too.
 */
#include "engine/nodes/ProgressTimer.h"

#include "engine/base/Polygon.h"
#include "engine/render/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

Vec2 clockHand(float angle)
{
    return {std::sin(radians(angle)), std::cos(radians(angle))};
}

Action progress(float seconds, std::optional<float> from, float to)
{
    return tween(seconds, [from, to](Node& node) -> Interpolator {
        auto* timer = dynamic_cast<ProgressTimer*>(&node);
        if (!timer)
            return [](float) {};
        // Without `from`, the start is the percentage at the time the tween is given its node, not
        // when the action was made.
        return [timer, start = from.value_or(timer->percentage()), to](float share) {
            timer->setPercentage(std::lerp(start, to, share));
        };
    });
}

} // namespace

ProgressTimer::ProgressTimer(Picture picture, Fill fill, float percentage) : picture_(std::move(picture)), fill_(fill)
{
    setAnchor({0.5f, 0.5f});
    setSize(picture_.size);
    setPercentage(percentage);
}

void ProgressTimer::setPercentage(float percentage)
{
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::draw(Canvas& canvas) const
{
    const float share = percentage_ / 100;
    const Vec2 edge{width() * share, height() * share};
    if (share == 1)
        return canvas.drawPicture(picture_);
    switch (fill_) {
    case Clockwise: return drawSlice(canvas, 0, 360 * share);
    // The end stays at twelve o'clock and the start moves: 25 % shows 270 to 360 degrees.
    case Anticlockwise: return drawSlice(canvas, 360 * (1 - share), 360);
    case Rightwards: return canvas.drawPicturePart(picture_, rightOf(cornersOf(picture_.box), edge, {0, -1}));
    case Upwards: return canvas.drawPicturePart(picture_, rightOf(cornersOf(picture_.box), edge, {1, 0}));
    }
}

void ProgressTimer::drawSlice(Canvas& canvas, float fromAngle, float toAngle) const
{
    // A slice of more than a half is not convex, so each half of the dial is cut by itself.
    const Vec2 centre = size().centre();
    for (const float half : {0.f, 180.f}) {
        const float from = std::max(fromAngle, half);
        // Clockwise at 75 % runs from 0 to 270 and is drawn as 0 to 180 and 180 to 270. A half
        // that the slice misses gets a `from` not below `to` and is skipped.
        const float to = std::min(toAngle, half + 180);
        if (from < to)
            canvas.drawPicturePart(
                picture_, rightOf(rightOf(cornersOf(picture_.box), centre, clockHand(from)), centre, -clockHand(to)));
    }
}

Action progressTo(float seconds, float percentage)
{
    return progress(seconds, {}, percentage);
}

Action progressFromTo(float seconds, float from, float to)
{
    return progress(seconds, from, to);
}

} // namespace engine
