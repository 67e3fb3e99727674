#pragma once

#include "library/Engine.h"

// The particles and pointers by which screens praise and guide the child.
namespace fair {

/// The burst of stars for something done right. `changes` are made to the usual burst: a hundred stars a second for
/// 0.15 s, at half size.
ParticleSystem* starBurst(Node& parent, Vec2 at, int z = 100, const ParticleSettings& changes = {});

/// The glitter that follows a dragged thing. It emits nothing until it is given a rate.
ParticleSystem* makeDragTrail();

/// The pointing hand, anchored at its fingertip and hidden.
Sprite* makeHintPointer();

/// The hand taps for ever: it shrinks to `pressedScale` and darkens, then comes back.
Action tapping(float pressedScale);

} // namespace fair
