#pragma once

#include "engine/render/Image.h"

#include <string>

namespace support {

/// The content of a PNG or a JPEG file of the image.
std::string pngOf(const engine::Image& image);
std::string jpegOf(const engine::Image& image);

/// The file with another size written into its header, and nothing else changed.
std::string claimingSize(std::string file, int width, int height);

} // namespace support
