#pragma once

#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace support {

/// A picture file that a lying server may send.
struct CraftedPicture {
    std::string name;
    std::string bytes;
};

/// Small files that claim far more than they hold, or would cost far more than they show: every one must be refused,
/// and at no more cost than reading its header. Their names are fit for file names.
std::vector<CraftedPicture> hostilePictures();

/// Files that carry far more than their pixels, all of it beside them: text chunks that unpack to a gigabyte, one
/// private chunk of 4 MB. What is beside the pixels is skipped unread, so every one is kept at no
/// more cost than its pixels.
std::vector<CraftedPicture> paddedPictures();

/// Files that cost far more than their pixels to a decoder that reads all they hold, or that a decoder would fill in
/// where they are damaged: 300000 private chunks, a pixel stream that goes on with 2 GiB of zeros, or holds 4 MB of
/// empty blocks; a JPEG
/// closed early, garbled, or short of its last scans; a PNG short of its last pass or rows, without pixels, with
/// indices past its palette, more transparency than palette, a critical chunk that no decoder knows, a wrong
/// checksum. Every one must be refused at no more cost than its pixels, and none is larger than a download may be.
std::vector<CraftedPicture> costlyPictures();

/// Files that are whole and right but would take a decoder far longer than an ordinary file of their size: a
/// progressive JPEG of 2560 x 1600, arithmetic-coded in a few kilobytes, whose scans refine every coefficient of every
/// block bit by bit. Refused before that work, at no more cost than an ordinary file of their layout.
std::vector<CraftedPicture> laboriousPictures();

/// JPEGs of 2560 x 1600 with a scan for each component, ended after the first scans as if that were all: one of only
/// its brightness, and one of printing inks without the black. Neither says so, and libjpeg holds the coefficients of
/// the whole picture until it knows, as for an ordinary file of that layout.
std::vector<CraftedPicture> unfinishedPictures();

/// A PNG whose rows come in seven passes.
std::string interlacedPngOf(const engine::Image& image);
/// A JPEG of the image's colours as printing inks, the way Adobe's programs write them.
std::string cmykJpegOf(const engine::Image& image);
/// Pixels that no compressor can shrink much, the same for a seed.
engine::Image noise(int width, int height, unsigned seed = 1);

} // namespace support
