#include "library/ads/Promotion.h"

#include "engine/render/Image.h"
#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "library/ads/TolmiCrossAds.h"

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

std::string exitUnit()
{
    return exitUnits[isEnglish() ? 1 : 0];
}

Button* wordButton(const char* word, Callback callback)
{
    const std::string picture = format("internal/ExitDialog/%s_Button%s.png", isEnglish() ? "EN" : "ID", word);
    return TolmiRes::createButton(picture, std::move(callback), TolmiRes::Centre, true);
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
