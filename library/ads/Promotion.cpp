#include "library/ads/Promotion.h"

#include "engine/render/Image.h"
#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "library/ads/TolmiCrossAds.h"
#include "library/ads/TolmiCrossAdsDialog.h"
#include "library/ads/TolmiCrossAdsSide.h"

#include <algorithm>

namespace fair::promotion {
namespace {

bool isEnglish()
{
    return GlobalVar::language == GlobalVar::English;
}

bool isIcon(std::string_view unit)
{
    return std::ranges::find(iconUnits, unit) != iconUnits.end();
}

/// What a display must show of a picture, and how small it may draw it, for it to show as more than nothing.
constexpr float leastShare = 0.1f;
constexpr float leastSide = 8;

} // namespace

bool isExitUnit(std::string_view unit)
{
    return std::ranges::find(exitUnits, unit) != exitUnits.end();
}

bool isDisplayed(std::string_view unit)
{
    return isIcon(unit) || isExitUnit(unit);
}

Sprite* adMark(float scale)
{
    Sprite* mark = make<Sprite>(Picture::fromFile("internal/data/AdColor.png", 1));
    mark->setScale(scale);
    return mark;
}

Size largestPicture(std::string_view unit)
{
    // An icon is drawn one pixel to a unit on its button of 116, in a strip 130 wide whose four icons share the 588
    // units below the more-games button: it has room for 130 x 147, and for twice as many pixels a side where
    // downloaded pictures are drawn at half their size.
    constexpr Size icon{130, 147};
    // Every other picture is largest on the full-screen page, which stretches it over the window: a tablet's full
    // screen is as much as it ever needs.
    constexpr Size page{2560, 1600};
    return isIcon(unit) ? icon * (1 / downloadedScale()) : page;
}

Size neededPixels(std::string_view unit)
{
    if (isIcon(unit))
        return largestPicture(unit);
    // The page shows the exit picture over the window's height, or over its width on a tablet. The exit dialog
    // draws it at nine tenths of its own size, which for a picture of this size is more than the window shows.
    const Rect window = director().view().viewport();
    constexpr float any = engine::Image::maxSide;
    return GlobalVar::jniIsTablet() ? Size{window.width, any} : Size{any, window.height};
}

float pageScale(Size picture, Size window, bool tablet)
{
    return tablet ? window.width / picture.width : window.height / picture.height;
}

float dialogScale(Size picture, const DialogRoom& room)
{
    const auto& [place, frame, scale] = room;
    const float halfWidth = std::min(place.x - frame.x, frame.right() - place.x);
    const float halfHeight = std::min(place.y - frame.y, frame.top() - place.y);
    if (picture.width <= 0 || picture.height <= 0 || halfWidth <= 0 || halfHeight <= 0)
        return scale;
    return std::min({scale, 2 * halfWidth / (picture.width * dialogShadowRim.x),
                     2 * halfHeight / (picture.height * dialogShadowRim.y)});
}

ExitDisplays exitDisplays()
{
    const View& view = director().view();
    return {.window = view.visibleSize(),
            .windowPixelsPerUnit = view.viewport().height / view.visibleSize().height,
            .unitsPerPicturePixel = 1 / view.contentScale(),
            .tablet = GlobalVar::jniIsTablet(),
            .dialog = TolmiCrossAdsDialog::pictureRoom()};
}

bool showsWhole(Size pixels, const ExitDisplays& displays)
{
    const Size picture = pixels * displays.unitsPerPicturePixel;
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    const Size onPage = picture * pageScale(picture, displays.window, displays.tablet);
    const float share =
        std::min(1.f, displays.window.width / onPage.width) * std::min(1.f, displays.window.height / onPage.height);
    const Size inDialog = picture * dialogScale(picture, displays.dialog);
    const auto leastPixels = [&](Size drawn) {
        return std::min(drawn.width, drawn.height) * displays.windowPixelsPerUnit;
    };
    return share >= leastShare && leastPixels(onPage) >= leastSide && leastPixels(inDialog) >= leastSide;
}

float iconScale(Size picture, const IconRoom& room)
{
    if (picture.width <= 0 || picture.height <= 0)
        return room.largestScale;
    return std::min({room.largestScale, room.slot.width / picture.width, room.slot.height / picture.height});
}

IconDisplays iconDisplays()
{
    const View& view = director().view();
    using enum TolmiCrossAdsSide::Position;
    return {.rooms = {TolmiCrossAdsSide::iconRoom(LEFT), TolmiCrossAdsSide::iconRoom(TOP),
                      TolmiCrossAdsSide::iconRoom(BOTTOM)},
            .windowPixelsPerUnit = view.viewport().height / view.visibleSize().height,
            .unitsPerPicturePixel = 1 / view.contentScale()};
}

bool showsWhole(Size pixels, const IconDisplays& displays)
{
    const Size picture = pixels * displays.unitsPerPicturePixel;
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    return std::ranges::all_of(displays.rooms, [&](const IconRoom& room) {
        const Size drawn = picture * (iconScale(picture, room) * room.buttonScale);
        return std::min(drawn.width, drawn.height) * displays.windowPixelsPerUnit >= leastSide;
    });
}

std::string exitUnit()
{
    return exitUnits[isEnglish() ? 1 : 0];
}

std::string wordButtonPicture(const char* word)
{
    return format("internal/ExitDialog/%s_Button%s.png", isEnglish() ? "EN" : "ID", word);
}

Button* wordButton(const char* word, Callback callback)
{
    return TolmiRes::createButton(wordButtonPicture(word), std::move(callback), TolmiRes::Centre, true);
}

void markInstallButton(Button* button, float drop)
{
    Sprite* mark = adMark(0.7f);
    GlobalVar::addChildNodeToButton(mark, button, false, 0, -drop);
    mark->setZ(5);
}

float downloadedScale()
{
    return GlobalVar::jniGetDeviceCapabilityCode() == 1 && TolmiRes::USING_DOUBLE_RESOURCES ? 0.5f : 1;
}

Callback linkOpener(std::string unit)
{
    return [unit = std::move(unit)](Node*) {
        playEffect("sfx/touch");
        TolmiCrossAds::open(unit);
    };
}

void popIn(Node* node, float wait, float seconds, float scale)
{
    node->setScale(0);
    node->run(sequence(delay(wait), backOut(scaleTo(seconds, scale))));
}

} // namespace fair::promotion
