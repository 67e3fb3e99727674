#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The seconds that an Ogg Vorbis file lasts, from its page headers alone; nothing when it is not one or is cut off.
std::optional<float> oggLength(std::string_view file);

} // namespace engine
