#pragma once

#include "scenes/common/Children.h"

// What the rides do alike with the children whom the queue has let through.
namespace fair {

/// The first `count` characters of the rider list. A list that is too short is filled up with other children.
std::vector<int> riders(int count);

/// Puts the shadow under a child's feet away, or brings it back.
void showShadow(Skeleton& rider, bool shown);

/// The rider hangs from the finger.
void dangle(Skeleton& rider);

/// A step of the rider's own timeline: it tumbles without its shadow through `drop`, and lands with a crash.
Action fall(Skeleton& rider, Action drop);

} // namespace fair
