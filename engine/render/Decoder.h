#pragma once

#include "engine/render/Image.h"

#include <optional>

// Pictures from outside the package: what a server sends may claim anything. The decoder that decodes a picture
// also reads its header, and what it refuses costs nothing but that read.
namespace engine {

/// What the decoder may be handed of a picture from outside the package.
struct DecodeLimits {
    /// The largest width and height that the header may claim. Past them the picture is refused before any of its
    /// pixels are allocated.
    Size largest{Image::maxSide, Image::maxSide};
    /// The most scans of a progressive JPEG, each of which is a pass over the whole picture.
    int maxScans = 64;
};

/// The size that the decoder's own header read gives: libpng's or libjpeg's. Empty for what is neither PNG nor
/// JPEG, for a damaged header, and for one past the limits. Reads no pixel. Safe on any thread.
std::optional<Size> measureForeign(std::string_view bytes, const DecodeLimits& limits = {});

/// Decodes a PNG or JPEG from outside: the decompressor that decodes reads the header, and refuses what lies past
/// the limits before it decodes. The result is reduced, in proportion, to fit inside `fit` (a JPEG already by the
/// decoder's own scaling, where it can), and never enlarged; rows are reduced as they come, so no full-size copy
/// is made. Empty for anything refused, damaged or cut short. Safe on any thread.
Image decodeForeign(std::string_view bytes, const DecodeLimits& limits = {},
                    Size fit = {Image::maxSide, Image::maxSide});

/// The largest size of those proportions that fits inside `fit`, and no larger than `size`; at least 1 x 1.
Size fittedSize(Size size, Size fit);

} // namespace engine
