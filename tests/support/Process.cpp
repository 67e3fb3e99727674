/*
 * Reads memory figures of the running process from Linux's /proc and resets its peak, so that a
 * later reading covers only what came since.
 */
#include "tests/support/Process.h"

#include <fstream>
#include <malloc.h>
#include <string>

namespace support {

long statusBytes(std::string_view name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name))
            return std::stol(line.substr(name.size())) * 1024;
    return 0;
}

void startPeakAfresh()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace support
