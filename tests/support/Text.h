#pragma once

#include <string>
#include <string_view>

namespace support {

/// The piece so many times over.
inline std::string repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace support
