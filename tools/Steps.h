#pragma once

#include "tools/Build.h"

namespace packer {

/// Texture packs and loose pictures, from assets/pictures/.
void packPictures(Build& build);
/// Skeletons and their atlases, from assets/figures/.
void packFigures(Build& build);
/// 3D models, from assets/models/.
void packModels(Build& build);
/// Music, effects and voices, from assets/sounds/ and assets/music/.
void packSounds(Build& build);
/// The fonts of assets/fonts.txt.
void packFonts(Build& build);

/// Writes `folder`/Resources and, with that tree in its archive, the app package `folder`/package.
void writePackage(Build& build, const Path& folder);

} // namespace packer
