#include "library/ads/Promotion.h"

#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "library/ads/TolmiCrossAds.h"

namespace fair::promotion {
namespace {

bool isEnglish()
{
    return GlobalVar::language == GlobalVar::English;
}

} // namespace

Sprite* adMark(float scale)
{
    Sprite* mark = make<Sprite>(Picture::fromFile("internal/data/AdColor.png", 1));
    mark->setScale(scale);
    return mark;
}

std::string exitUnit()
{
    return isEnglish() ? "exit_ads_en" : "exit_ads_id";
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
