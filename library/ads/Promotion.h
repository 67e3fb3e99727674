#pragma once

#include "library/Engine.h"

#include <array>

// What the displays of the cross-promotion share.
namespace fair::promotion {

/// The units of the side panel's icons, from the top.
inline constexpr std::array iconUnits{"icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4"};
/// The units of the exit dialog and the full-screen page, in Indonesian and in English.
inline constexpr std::array exitUnits{"exit_ads_id", "exit_ads_en"};
/// Every unit that a display shows: no other is fetched or kept.
inline constexpr std::array displayedUnits{iconUnits[0], iconUnits[1], iconUnits[2],
                                           iconUnits[3], exitUnits[0], exitUnits[1]};

bool isExitUnit(std::string_view unit);
/// Whether one of the displays shows the unit.
bool isDisplayed(std::string_view unit);

/// The largest picture of the unit that its displays are given, side by side; a larger one is refused.
Size largestPicture(std::string_view unit);
/// The most pixels of the unit's picture, side by side, that are worth keeping on this window. A larger picture is
/// kept reduced to fit, and still drawn at its own size.
Size neededPixels(std::string_view unit);

/// The mark that every promoted control carries.
Sprite* adMark(float scale);

/// The unit of the exit dialog and the full-screen page, for the present language.
std::string exitUnit();

/// The exit dialog's button "Install" or "Exit", in the present language.
Button* wordButton(const char* word, Callback callback);

/// Puts the ad mark on the install button, `drop` below its middle.
void markInstallButton(Button* button, float drop);

/// Downloaded pictures come in one size, which is twice too large where pictures are read at half quality.
float downloadedScale();

/// Plays the touch sound and opens the unit's link.
Callback linkOpener(std::string unit);

/// Scales the node from nothing, after a wait.
void popIn(Node* node, float wait, float seconds, float scale);

} // namespace fair::promotion
