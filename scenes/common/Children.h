#pragma once

#include "library/Engine.h"

// The eleven children as customers and riders. `character` is an index into the tables of `CustomVar`.
namespace fair {

/// A child at the size that the splash preloads it with, about 190 x 340, facing left.
Skeleton* createChild(int character);

/// The height of the figure's box as it stands now.
float heightOf(const Node& figure);

/// The sounds of the child calling for attention, and of its being pleased.
std::string callingVoice(int character);
std::string pleasedVoice(int character);

/// The character indices in a new random order.
std::vector<int> shuffledCharacters();

/// Plays a one-shot animation from the rest pose, then loops another.
void playThenLoop(Skeleton& figure, std::string_view once, std::string_view looped = "Idle");

} // namespace fair
