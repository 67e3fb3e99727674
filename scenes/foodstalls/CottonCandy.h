#pragma once

#include "scenes/common/PictureFolder.h"

// The pictures that making and eating cotton candy share.
namespace fair::cottoncandy {

inline constexpr PictureFolder pictures{"SceneArumManis"};

/// Bear, star, heart and fish.
inline constexpr const char* shapeNames[] = {"ArumBeruang", "ArumBintang", "ArumHati", "ArumIkan"};

/// The flavour of the white icons that the shape is chosen from.
inline constexpr int unflavoured = -1;

inline std::string candyPicture(int shape, int flavour)
{
    return shapeNames[shape] + std::to_string(flavour + 1);
}

/// Puts a candy on top of the stick.
inline Sprite* spinOnto(Sprite& stick, int shape, int flavour)
{
    return stick.add(pictures.sprite(candyPicture(shape, flavour)), {.at = Vec2{stick.width() / 2, stick.height()}});
}

} // namespace fair::cottoncandy
