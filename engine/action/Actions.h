#pragma once

#include "engine/action/Action.h"
#include "engine/base/Colour.h"
#include "engine/base/Geometry.h"

#include <vector>

// The words that timelines are written in. The duration always comes first, in seconds.
namespace engine {

// Putting actions together.

/// One after the other. Every step runs once and in order, however long the frame.
Action sequence(std::vector<Action> steps);
/// All at once; lasts as long as the longest.
Action spawn(std::vector<Action> parts);
Action repeat(int times, Action round);
Action forever(Action round);

template <class... More>
Action sequence(Action first, Action second, More... more)
{
    return sequence(std::vector<Action>{std::move(first), std::move(second), std::move(more)...});
}

template <class... More>
Action spawn(Action first, Action second, More... more)
{
    return spawn(std::vector<Action>{std::move(first), std::move(second), std::move(more)...});
}

/// The steps in sequence, again and again.
template <class... More>
Action forever(Action first, Action second, More... more)
{
    return forever(sequence(std::move(first), std::move(second), std::move(more)...));
}

// Steps that change nothing gradually.

Action delay(float seconds);
Action call(std::function<void()> function);
Action place(Vec2 position);
Action show();
Action hide();
Action removeSelf();

// Gradual changes. Moves and jumps add up with one another and with positions set by hand.

Action moveTo(float seconds, Vec2 position);
Action moveBy(float seconds, Vec2 offset);
Action jumpTo(float seconds, Vec2 position, float height, int jumps = 1);
Action jumpBy(float seconds, Vec2 offset, float height, int jumps = 1);
Action scaleTo(float seconds, Scale scale);
/// Multiplies the scale that it starts from.
Action scaleBy(float seconds, Scale factor);
/// Takes the shorter way round.
Action rotateTo(float seconds, float angle);
Action rotateBy(float seconds, float angle);
Action skewTo(float seconds, Vec2 angles);
/// From the present opacity.
Action fadeTo(float seconds, int opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action tintTo(float seconds, Colour colour);
/// Hides and shows the node `times` times and leaves it as visible as it was.
Action blink(float seconds, int times);

// Eases. Any action that ends can be eased.

Action sineIn(Action action);
Action sineOut(Action action);
Action sineInOut(Action action);
Action backIn(Action action);
Action backOut(Action action);
Action backInOut(Action action);
Action bounceOut(Action action);
Action bounceInOut(Action action);
Action exponentialOut(Action action);
Action elasticOut(Action action, float period = 0.3f);

} // namespace engine
