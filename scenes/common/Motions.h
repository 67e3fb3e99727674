#pragma once

#include "library/Engine.h"

// Small movements that many screens make alike.
namespace fair {

/// Grows to full size with a little overshoot, as buttons, bubbles and timers arrive.
Action popIn(float after = 0, float seconds = 0.25f);

/// Fades in while it springs to full size, from a larger or a smaller one.
Action zoomIn(float after = 0, float seconds = 0.25f);

/// Draws back a little, then shrinks to nothing.
Action popOut(float seconds = 0.25f);

/// Glides by `offset` and back for ever, each way taking `seconds`.
Action drift(float seconds, Vec2 offset);

/// Breathes between two scales for ever, each way taking `seconds`.
Action pulse(float seconds, float first, float second);

/// Stretches, squashes and quivers back to size, then rests; for ever. It marks the thing to take next.
Action wobble(float rest);

/// Moves the two pieces of an endless band, each `length` long, along x. One that has left the screen joins on behind
/// the other in the same frame, so that no gap shows.
void scrollBand(Node& first, Node& second, float length, float way);

/// Gives the node a scale at once, and lets it spring back to full size.
void springFrom(Node& node, Scale scale, float seconds);

/// Squashes a node that the finger has just taken, and lets it spring back.
void squash(Node& node, float seconds);

} // namespace fair
