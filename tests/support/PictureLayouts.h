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
};

/// How a PNG is written.
struct PngLayout {
    enum class Colours { rgba, palette, greyAlpha };
    Colours colours = Colours::rgba;
    int bitDepth = 8;
    bool interlaced = false;
};

std::string jpegIn(const engine::Image& image, const JpegLayout& layout);
/// The image's colours go to the palette as they are, so it must hold no more than 256 of them.
std::string pngIn(const engine::Image& image, const PngLayout& layout);

/// What an illustration of that size might be: smooth shading, hard edges, a clear corner of 32 x 32 pixels, and few
/// enough colours for a palette.
engine::Image illustration(int width, int height);

/// An ordinary file of every layout, at that size, that a decoder must take: JPEG baseline and progressive, each
/// subsampled or not, grey and printing inks, with restart markers or arithmetic coding, a scan for each component;
/// PNG of 8 and 16 bits, a
/// palette with clear entries, grey with alpha, and interlaced.
std::vector<CraftedPicture> ordinaryPictures(int width, int height);

} // namespace support
