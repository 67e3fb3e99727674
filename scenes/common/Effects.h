#pragma once

#include "library/Engine.h"

// The particles and pointers by which screens praise and guide the child.
namespace fair {

/// Big stars that fly from one point for 0.15 s, at half size and not additive: each lives 0.5 s, give or take as
/// much, and flies at 250, give or take 200. The flower preset gives the rest (rate, spread, colours, sizes); `named`
/// changes any of it.
ParticleSystem* plainStarBurst(Node& parent, Vec2 at, int z, const ParticleSettings& named = {});

/// The burst of stars for something done right: the plain burst, a hundred stars a second over (50, 30), white and
/// varying in alpha. `changes` are made to it.
ParticleSystem* starBurst(Node& parent, Vec2 at, int z = 100, const ParticleSettings& changes = {});

/// The glitter that follows a dragged thing. It emits nothing until it is given a rate.
ParticleSystem* makeDragTrail();

/// The pointing hand, anchored at its fingertip and hidden.
Sprite* makeHintPointer();

/// The hand taps for ever: it shrinks to `pressedScale` and darkens, then comes back.
Action tapping(float pressedScale);

} // namespace fair
