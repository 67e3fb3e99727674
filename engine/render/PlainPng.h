#pragma once

#include "engine/render/Image.h"

namespace engine {

/// The width and height in a PNG's header, as an image without pixels; 0 x 0 for any other file.
Image measurePng(std::string_view bytes);

/// Decodes the kind of PNG that the packer writes (8-bit RGBA, one block of data, no row filters) several times faster
/// than a general decoder, and without a second copy. Empty for any other file, and for a damaged one.
Image decodePlainPng(std::string_view bytes);

} // namespace engine
