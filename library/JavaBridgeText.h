#pragma once

#include "library/JavaBridge.h"

#include <string>

namespace fair::bridge {

/// Takes over a text that a function of the bridge gave: a copy of it, or the empty text for null. The text is freed.
std::string takeText(char* text);

} // namespace fair::bridge
