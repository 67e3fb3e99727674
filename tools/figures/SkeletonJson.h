#pragma once

#include "tools/figures/Rig.h"

namespace packer {

/// The ".json" that engine/skeleton/SkeletonData.h describes. `corners` has the lower-left corner, in the drawing, of
/// every picture that shows anything.
Bytes skeletonJson(const Rig& rig, double scale, const std::map<std::string, Point>& corners);

} // namespace packer
