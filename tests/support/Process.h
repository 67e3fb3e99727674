#pragma once

#include <string_view>

// What the process holds, as the kernel tells it.
namespace support {

/// A figure of /proc/self/status, such as "VmHWM:", in bytes; 0 when it has none.
long statusBytes(std::string_view name);

/// Gives the heap's free pages back and starts the peak resident size afresh from what is held now.
void startPeakAfresh();

} // namespace support
