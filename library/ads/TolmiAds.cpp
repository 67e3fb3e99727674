/*
 * Turns requests for banners and full-screen ads into calls of static Java methods, and picks
 * between AdMob and Kidoz by asking which is ready. Static flags and a counter carry what must be
 * remembered from one call to the next. The wrappers' banner reports come back through the
 * listener, which checks them against the last request.
 */
#include "library/ads/TolmiAds.h"

#include "engine/java/Java.h"
#include "library/JavaClasses.h"
#include "library/ads/TolmiCrossAdsInterstitial.h"

#include <utility>

namespace fair {
namespace {

using java::callStatic;

bool hasInterstitial(const char* network)
{
    return callStatic<bool>(network, "isInterstitialReady");
}

void hideUnwantedBanner()
{
    if (!TolmiAds::_allowBanner)
        TolmiAds::hideBanner();
}

} // namespace

void TolmiAds::showBanner()
{
    // Must come before the flag is set, because hiding clears it.
    hideBanner();
    _allowBanner = true;
    callStatic(javaClass::adMobBanner, "showBanner");
}

void TolmiAds::hideBanner()
{
    _allowBanner = false;
    callStatic(javaClass::adMobBanner, "hideBanner");
}

bool TolmiAds::isBannerReady()
{
    return callStatic<bool>(javaClass::adMobBanner, "isBannerReady");
}

void TolmiAds::setBannerToTop()
{
    callStatic(javaClass::adMobBanner, "changeBannerToTop");
}

void TolmiAds::setBannerToBottom()
{
    callStatic(javaClass::adMobBanner, "changeBannerToBottom");
}

void TolmiAds::setBannerBackdropVisible(bool visible)
{
    callStatic(javaClass::adMobBanner, "setBackdropVisibility", visible);
}

bool TolmiAds::isInterstitialReady()
{
    return hasInterstitial(javaClass::adMobInterstitial) || hasInterstitial(javaClass::kidozInterstitial);
}

void TolmiAds::showInterstitial(bool flag)
{
    // Reads the flag and clears it in one step, so only the first request stops here.
    if (std::exchange(_isFirstAd, false))
        return;
    // Kidoz is not asked whether it is ready: it gets the request whenever AdMob has nothing.
    const bool adMobReady = hasInterstitial(javaClass::adMobInterstitial);
    callStatic(adMobReady ? javaClass::adMobInterstitial : javaClass::kidozInterstitial, "showInterstitialAds", flag);
}

void TolmiAds::showCrossInterstitial()
{
    // The count starts at 0, so the first call shows nothing, the second (1) shows and the third
    // (2) does not.
    if (_crossInterstitialCounter % 2 == 1)
        callStatic(javaClass::chartboost, "showCrossInterstitial");
    ++_crossInterstitialCounter;
}

bool TolmiAds::isTriggeredAdsReady()
{
    return callStatic<bool>(javaClass::adMobTriggered, "isTriggeredAdsReady");
}

void TolmiAds::showTriggeredAds()
{
    callStatic(javaClass::adMobTriggered, "showTriggeredAds");
}

bool TolmiAds::isInterstitialVideoAvailable()
{
    return isInterstitialReady();
}

void TolmiAds::showInterstitialVideo()
{
    if (!isInterstitialVideoAvailable())
        showInterstitial(true);
    showInterstitial(true);
}

void TolmiAds::runClosingAdStep(std::function<void()> afterClosing)
{
    hideBanner();
    // Our own page is the last choice, used only when neither network is ready. Without it the
    // screen moves on at once, even if no ad appears.
    if (isInterstitialReady() || !TolmiCrossAdsInterstitial::isLoaded()) {
        showInterstitial(true);
        afterClosing();
    } else {
        TolmiCrossAdsInterstitial::showInterstitial([afterClosing](Node*) { afterClosing(); });
    }
}

void TolmiAdsListener::onBannerLoaded()
{
    hideUnwantedBanner();
}

void TolmiAdsListener::onBannerFailedToLoad()
{
    hideUnwantedBanner();
}

} // namespace fair
