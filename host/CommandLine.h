#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <span>

namespace fair {

/// What the player asked for when starting the program.
struct CommandLine {
    /// Throws `std::invalid_argument`, with a line for the player, at what it does not understand.
    static CommandLine parse(std::span<char* const> arguments);
    static const char* usage();

    std::optional<engine::Size> size{};
    bool fullscreen = false;
    bool lowEnd = false;
    bool help = false;
};

} // namespace fair
