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

/// The scale, in the page's units, at which the full-screen page draws an exit picture of that size in units: over the
/// window's height, or over a tablet's width.
float pageScale(Size picture, Size window, bool tablet);

/// How much larger than the exit dialog's picture its shadow is drawn, to show as a dark rim.
inline constexpr Scale dialogShadowRim{1.025f, 1.05f};

/// Where the exit dialog may draw its picture: about `place`, inside `frame`, at no more than `largestScale`.
struct DialogRoom {
    Vec2 place;
    Rect frame;
    float largestScale = 1;
};
/// The scale at which the exit dialog draws a picture of that size in units: the largest, or smaller, in proportion,
/// where the picture would reach beyond the frame.
float dialogScale(Size picture, const DialogRoom& room);

/// What the displays of an exit picture make of it on this window, as plain values that any thread may use.
struct ExitDisplays {
    /// The window, in the displays' units.
    Size window;
    float windowPixelsPerUnit = 1;
    /// Units of the displays for each pixel of a downloaded picture.
    float unitsPerPicturePixel = 1;
    bool tablet = false;
    DialogRoom dialog;
};
/// Main thread.
ExitDisplays exitDisplays();
/// Whether each display of the exit picture, of that many pixels, shows a tenth of it or more and draws it at least 8
/// pixels on a side. One that does not is refused, as one too large is: it would show as nothing. Safe on any thread.
bool showsWhole(Size pixels, const ExitDisplays& displays);

/// Where the side panel draws an icon: in a slot of that size, in the units of the icon's button, at no more than
/// `largestScale`, the button itself drawn at `buttonScale` of the panel's units.
struct IconRoom {
    Size slot;
    float largestScale = 1;
    float buttonScale = 1;
};
/// The scale at which the side panel draws an icon of that size in units: the largest, or smaller, in proportion,
/// where the icon would reach beyond its slot.
float iconScale(Size picture, const IconRoom& room);

/// What the side panel makes of an icon on this window, at each edge that it may stand at, as plain values that any
/// thread may use.
struct IconDisplays {
    std::array<IconRoom, 3> rooms;
    float windowPixelsPerUnit = 1;
    float unitsPerPicturePixel = 1;
};
/// Main thread.
IconDisplays iconDisplays();
/// Whether the side panel draws the icon, of that many pixels, at least 8 pixels on a side at every edge. It always
/// shows the whole icon, inside its slot. One that it would draw smaller is refused, as one too large is. Safe on any
/// thread.
bool showsWhole(Size pixels, const IconDisplays& displays);

/// The mark that every promoted control carries.
Sprite* adMark(float scale);

/// The unit of the exit dialog and the full-screen page, for the present language.
std::string exitUnit();

/// The exit dialog's button "Install" or "Exit", in the present language.
Button* wordButton(const char* word, Callback callback);
/// The picture of that button, a loose file.
std::string wordButtonPicture(const char* word);

/// Puts the ad mark on the install button, `drop` below its middle.
void markInstallButton(Button* button, float drop);

/// Downloaded pictures come in one size, which is twice too large where pictures are read at half quality.
float downloadedScale();

/// Plays the touch sound and opens the unit's link.
Callback linkOpener(std::string unit);

/// Scales the node from nothing, after a wait.
void popIn(Node* node, float wait, float seconds, float scale);

} // namespace fair::promotion
