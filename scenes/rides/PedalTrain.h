#pragma once

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/PictureFolder.h"

// What the files of the pedal train's screen share.
namespace fair::pedaltrain {

inline constexpr PictureFolder pictures("SceneOdongOdong1_ReparasiKereta");

/// The indices of `trainParts`.
enum TrainPart { Locomotive, Carriage1, Carriage2, Carriage3 };

/// The tag of whatever has a job waiting: an overturned carriage, the chimney, a scratch, a dinosaur's greeting.
enum JobTag { ToDo = 1, Handled = 99 };

// The node names of the axles, of the loose wheels and of the carriages.
inline constexpr const char* wheelOn = "amGood";
inline constexpr const char* wheelMissing = "amNotGood";
inline constexpr const char* wheelLying = "amFree";
inline constexpr const char* wheelCarried = "onTheWay";
inline constexpr const char* seatFree = "empty";
inline constexpr const char* seatTaken = "full";

// The node names of the places where the tools do their work.
inline constexpr const char* hammerHead = "lyrPalu";
inline constexpr const char* drillTip = "lyrDrill";
inline constexpr const char* bristles = "lyrPos";
inline constexpr const char* furnaceMouth = "lyrTungkuPos";

inline constexpr int restingZ = 2;
inline constexpr int carriedZ = 5;
inline constexpr Scale stretched{0.9f, 1.1f};
inline constexpr float shovelRestAngle = 45;

/// How far apart the two copies of the landscape's bands lie.
inline constexpr float bandLength = 1366;
inline constexpr float trackLength = 1365;

/// The lever's two stops, for `fromRight`.
inline constexpr float leverFastX = 708;
inline constexpr float leverSlowX = 978;

inline std::string wheelPicture(int part)
{
    return pictures(format("KeretaRoda%d", part + 1));
}

inline std::string lyingWheelPicture(int part)
{
    return pictures(format("Roda%dLepas", part + 1));
}

/// Where the owner's marker of that name is on the screen.
inline Vec2 screenPoint(const Node* owner, const char* marker)
{
    return owner->childNamed(marker)->worldPosition();
}

/// Springs back to its own shape.
inline Action settle(float seconds = 0.25f)
{
    return backOut(scaleTo(seconds, 1));
}

/// Gives way under a load, and springs back.
inline Action bump(Scale shape)
{
    return sequence(scaleTo(0.1f, shape), settle(0.15f));
}

inline Action slideIn(Vec2 offset)
{
    return spawn(fadeIn(0.25f), sineOut(moveBy(0.5f, offset)));
}

/// A loose wheel draws attention to itself.
inline Action glimmer()
{
    return forever(fadeTo(1, 80), fadeTo(1, 255));
}

/// The running engine shakes a part of the train; `offbeat` shakes it against its neighbours.
inline Action tremble(bool offbeat = false)
{
    const Action down = scaleTo(0.2f, {1, 0.99f});
    const Action up = scaleTo(0.2f, 1);
    return offbeat ? forever(up, down) : forever(down, up);
}

} // namespace fair::pedaltrain
