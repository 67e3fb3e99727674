#pragma once

#include <array>

namespace fair {

/// The attractions by their `wahanaIndex`, as the map, the star shop and the stored states know them.
namespace wahana {
enum Index {
    CottonCandy,
    Barbecue,
    ClawMachine,
    RingToss,
    Fishing,
    FerrisWheel,
    Popcorn,
    HauntedHouse,
    Carousel,
    PedalTrain,
    DolphinShow,
    PirateShip,
    Count,
};
}

/// A small picture of each attraction.
inline constexpr std::array<const char*, wahana::Count> attractionIcons{
    "IconArumManis.png",   "IconBBQ.png",       "IconClawMachine.png", "IconSouvenir.png",
    "IconMancing.png",     "IconBianglala.png", "IconPopCorn.png",     "IconRumahHantu.png",
    "IconKOmediPutar.png", "IconKereta.png",    "IconLumba.png",       "IconKora.png",
};

} // namespace fair
