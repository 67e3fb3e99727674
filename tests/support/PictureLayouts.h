#pragma once

#include "engine/render/Image.h"
#include "tests/support/HostilePictures.h"

#include <string>
#include <vector>

// Picture files as other programs write them, in each of the layouts that the formats allow, made with libjpeg and
// libpng themselves.
namespace support {

/// How a JPEG is written.
struct JpegLayout {
    enum class Colours { rgb, grey, inks };
    Colours colours = Colours::rgb;
    /// Colour at half the width and height of the brightness (4:2:0), or at full size (4:4:4).
    bool subsampled = true;
    bool progressive = false;
    /// A restart marker after every so many rows of blocks; none at 0.
    int restartRows = 0;
    bool arithmetic = false;
    /// Progressive, with a scan for each coefficient of each component: 190 scans for three.
    bool everyCoefficientApart = false;
    /// Sequential, with a scan for each component in turn.
    bool scanPerComponent = false;
    /// Progressive, with a scan for every bit of every component's coefficients, each over all of them from the
    /// first: 44 scans for three.
    bool everyBitApart = false;
    int quality = 90;
    /// The EXIF orientation written in front of the picture, 1 to 8, as cameras and phones write it; none at 0. The
    /// pixels are stored turned so that they show as the image when the orientation is applied.
    int orientation = 0;
    /// The bytes of XMP written in front of the picture, as editing programs write their history; none at 0.
    std::size_t xmpBytes = 0;
};

/// How a PNG is written.
struct PngLayout {
    enum class Colours { rgba, palette, greyAlpha };
    Colours colours = Colours::rgba;
    int bitDepth = 8;
    bool interlaced = false;
    /// The bytes of an XMP text chunk written before the pixels, as design programs write them; none at 0.
    std::size_t xmpBytes = 0;
};

std::string jpegIn(const engine::Image& image, const JpegLayout& layout);
/// The image as it is stored for an EXIF orientation, so that it shows as the image when the orientation is applied.
engine::Image storedFor(const engine::Image& image, int orientation);
/// The image's colours go to the palette as they are, so it must hold no more than 256 of them.
std::string pngIn(const engine::Image& image, const PngLayout& layout);

/// What an illustration of that size might be: smooth shading, hard edges, a clear corner of 32 x 32 pixels, and few
/// enough colours for a palette.
engine::Image illustration(int width, int height);

/// An ordinary file of every layout, at that size, that a decoder must take: JPEG baseline and progressive, each
/// subsampled or not, grey and printing inks, with restart markers or arithmetic coding, a scan for each component, and
/// in each EXIF orientation; PNG of 8 and 16 bits, a palette with clear entries, grey with alpha, and interlaced; both
/// with 1.2 MB of XMP.
std::vector<CraftedPicture> ordinaryPictures(int width, int height);

} // namespace support
