/*
 * Shows the exit unit's picture as a scene of its own, pushed over the running one, with an
 * install and a close button. The callback waits in a static field shared by all pages, so the
 * latest `showInterstitial` decides what is called. Both buttons and the Back key end in
 * `ButtonCloseCallback`, which pops the page before it calls back.
 */
#include "library/ads/TolmiCrossAdsInterstitial.h"

#include "library/GlobalVar.h"
#include "library/TolmiRes.h"
#include "library/ads/Promotion.h"
#include "library/ads/TolmiCrossAds.h"

namespace fair {

TolmiCrossAdsInterstitial::TolmiCrossAdsInterstitial()
{
    addPicture();
    addButtons();
}

Scene* TolmiCrossAdsInterstitial::scene()
{
    return make<TolmiCrossAdsInterstitial>();
}

bool TolmiCrossAdsInterstitial::isLoaded()
{
    return TolmiCrossAds::isLoaded(promotion::exitUnit());
}

// An empty callback is allowed only when the page opens, since closing tests it and the branch
// without a picture doesn't.
void TolmiCrossAdsInterstitial::showInterstitial(Callback callback)
{
    _closeAdsCallback = callback;
    if (isLoaded())
        director().pushScene(scene(), Transition::slideFromTop());
    else
        callback(director().runningScene());
}

Callback TolmiCrossAdsInterstitial::getEmptyCallback()
{
    return [](Node*) {};
}

void TolmiCrossAdsInterstitial::addPicture()
{
    Sprite* picture = add(TolmiCrossAds::getSprite(promotion::exitUnit()), {.at = size().centre()});
    if (!picture->picture().isEmpty())
        picture->setScale(promotion::pageScale(picture->size(), size(), GlobalVar::jniIsTablet()));
}

void TolmiCrossAdsInterstitial::addButtons()
{
    Menu* menu = add(make<Menu>());

    installButton = promotion::wordButton("Install", [this](Node* sender) { ButtonInstallCallback(sender); });
    menu->add(installButton, {.at = Vec2{width() / 2, 55}, .scale = 1.225f});
    // Pulses about the resting scale of 1.225: 1.225 × 1.13 = 1.38425 wide by 1.225 × 0.87 =
    // 1.06575 high, then 1.225 by 1.274, one second a round.
    installButton->run(forever(scaleTo(0.5f, {1.38425f, 1.06575f}), scaleTo(0.5f, {1.225f, 1.274f})));
    promotion::markInstallButton(installButton, installButton->boundingBox().height / 2);

    closeButton = TolmiRes::createButton(
        "internal/ButtonClose.png", [this](Node* sender) { ButtonCloseCallback(sender); }, TolmiRes::Centre, true);
    menu->add(closeButton, {.at = Vec2{width() - 60, height() - 40}});
    closeButton->run(forever(scaleTo(1, 1), scaleTo(1, 0.8f)));
}

void TolmiCrossAdsInterstitial::ButtonInstallCallback(Node* sender)
{
    // `closed` is set only by the close call below, so without this test a tap on a page already
    // closed would still open the link.
    if (closed)
        return;
    TolmiCrossAds::open(promotion::exitUnit());
    ButtonCloseCallback(sender);
}

void TolmiCrossAdsInterstitial::ButtonCloseCallback(Node*)
{
    // The page stays on stage to the end of the frame, and a second pop would take the screen below with it.
    if (std::exchange(closed, true))
        return;
    director().popScene();
    // A copy, since the callback may show the page again with another one.
    if (const Callback callback = _closeAdsCallback)
        callback(director().runningScene());
}

void TolmiCrossAdsInterstitial::keyPressed(Key key)
{
    if (key == Key::Back)
        ButtonCloseCallback(closeButton);
}

} // namespace fair
