#pragma once

#include <string>

namespace support {

/// `text`, `times` over, as a gzip stream, as a server sends a compressed body.
std::string gzipped(const std::string& text, int times = 1);

} // namespace support
