#pragma once

#include "library/Engine.h"

// What the dialogs, the result and the star reward have in common.
namespace fair::overlay {

/// How dark the screen below becomes, and how quickly.
inline constexpr int dimOpacity = 155;
inline constexpr float dimSeconds = 0.15f;

/// The scale from which things shrink into their place.
inline constexpr float zoomedScale = 1.3f;

/// The z-orders on the host.
enum Level { Low = 100, High = 200, Topmost = 202 };

/// A black layer over `host`, still clear.
inline ColourLayer* addVeil(Node* host, std::string name, Level level)
{
    return host->add(make<ColourLayer>(colours::clear), {.z = level, .name = std::move(name)});
}

/// Text in the middle of a box, as large as fits.
inline TextStyle fittedText(float size, Size box, Colour colour)
{
    return {.font = "fonts/Tulisora.ttf",
            .size = size,
            .box = box,
            .align = Align::Centre,
            .verticalAlign = VerticalAlign::Centre,
            .shrinkToFit = true,
            .colour = colour};
}

} // namespace fair::overlay
