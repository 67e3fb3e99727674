#pragma once

#include "library/Engine.h"

// What the dolphin fishing and the dolphin show have in common.
namespace fair::seaside {

/// The fish are named "Ikan1" to "Ikan5" by their type.
constexpr int fishTypes = 5;
std::string fishName(int type);

/// Five gulls that hover in the sky. `folder` is empty or ends with a slash.
void addGulls(Node& parent, const std::string& folder);

/// A half-size cloud of white bubbles, not additive and without colour variance.
ParticleSystem* makeBubbles(const ParticleSettings& settings);

/// The crown of water where something breaks the surface, anchored at its foot.
Sprite* makeSplash();

} // namespace fair::seaside
