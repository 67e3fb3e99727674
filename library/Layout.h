#pragma once

#include "library/GlobalVar.h"

// Screens are laid out in a 1024 x 768 area, centred in a window that may be wider.
namespace fair {

/// Where a point of the layout area lies in the window.
inline Vec2 inLayout(Vec2 point)
{
    return point + GlobalVar::relativeSize;
}
inline Vec2 inLayout(Number auto x, Number auto y)
{
    return inLayout({x, y});
}

/// The same for what keeps its distance from the window's right edge.
inline Vec2 fromRight(Vec2 point)
{
    return inLayout(point) + Vec2{GlobalVar::relativeSize.x, 0};
}
inline Vec2 fromRight(Number auto x, Number auto y)
{
    return fromRight({x, y});
}

inline Vec2 windowCentre()
{
    return GlobalVar::winSize / 2;
}

/// The picture's name in the stored language: "SceneInfo/TextInfo.png" or its twin "SceneInfo/EN_TextInfo.png".
inline std::string localised(std::string name)
{
    if (GlobalVar::getLanguage() != GlobalVar::Indonesian)
        name.insert(name.rfind('/') + 1, "EN_"); // Without a folder, npos + 1 is the start.
    return name;
}

} // namespace fair
