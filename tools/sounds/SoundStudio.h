#pragma once

#include "tools/base/Files.h"
#include "tools/sounds/SoundTable.h"

namespace packer {

/// Synthesises, mixes, levels and encodes one sound as Ogg Vorbis, to the same bytes every time.
/// Throws, naming the table's line, when a tool fails or the sound is silent or too long.
Bytes recordSound(const SoundRecipe& sound);

} // namespace packer
