#pragma once

#include "engine/render/Image.h"

#include <limits>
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
    /// The most that decoding may hold beside the pixels that it gives, past which the picture is refused before it
    /// is decoded: a JPEG of several scans keeps its coefficients for the whole picture until the last, and an
    /// interlaced PNG gathers its passes at its own size. A JPEG of one scan and a PNG that is not interlaced work on
    /// a few rows at a time.
    std::size_t maxWorkingBytes = std::numeric_limits<std::size_t>::max();
    /// Asked as the decoding goes, before each piece of the file that it is handed, each row of blocks and each row of
    /// pixels: once it says yes, the picture is given up, empty, within a row's work. For work that may be abandoned.
    bool (*givesUp)() = nullptr;
};

/// A picture from outside as the decoder took it: its pixels, reduced to fit, and the size it came at.
struct ForeignPicture {
    Image image;
    Size size;
};

/// Measures and decodes a PNG or JPEG from outside in one reading: its header is read once, and refused past the
/// limits before any pixel is allocated. A JPEG is measured, judged and given turned as its EXIF orientation says.
/// A PNG's chunks beside its pixels (text, profiles, private chunks) are skipped unread whatever their size, and its
/// pixel stream is unpacked up to the last row and no further. Damage refuses the picture: any warning of the decoder
/// about damaged or missing data, a wrong checksum, a critical chunk that is not known, an index past the palette, a
/// progressive JPEG whose scans leave its picture unfinished (a progressive file short of its last refinements, a file
/// of a scan for each component short of some component). So does work out of proportion to the pixels: more chunks
/// or markers than encoders write, a pixel stream longer than its rows compressed, scans that decode each coefficient
/// more than six times. The pixels are reduced as `decodeForeign` reduces them. Empty for anything refused. Safe on any
/// thread.
std::optional<ForeignPicture> judgeForeign(std::string_view bytes, const DecodeLimits& limits = {},
                                           Size fit = {Image::maxSide, Image::maxSide});

/// The size that the decoder's own header read gives, libpng's or libjpeg's, and a JPEG turned as its orientation says.
/// Empty for what is neither PNG nor JPEG, for a damaged header, for one past the limits, and for a JPEG of more
/// markers than encoders write. Reads no pixel. Safe on any thread.
std::optional<Size> measureForeign(std::string_view bytes, const DecodeLimits& limits = {});

/// Decodes a PNG or JPEG from outside, as `judgeForeign` does. The result is reduced, in proportion, to fit inside
/// `fit` (a JPEG already by the decoder's own scaling, where it can), and never enlarged; rows are reduced as they
/// come, so no full-size copy is made, but for an interlaced PNG: its passes each fill a part of every row, and are
/// gathered at the size it came at, 4 bytes a pixel, before they are reduced. Empty for anything refused, damaged or
/// cut short. Safe on any thread.
Image decodeForeign(std::string_view bytes, const DecodeLimits& limits = {},
                    Size fit = {Image::maxSide, Image::maxSide});

/// The largest size of those proportions that fits inside `fit`, and no larger than `size`; at least 1 x 1.
Size fittedSize(Size size, Size fit);

} // namespace engine
