/*
 * Asks two video networks, through static Java calls, whether a rewarded video is ready, plays
 * one, and reports how it ended. isVideoAvailable should run before playVideo, because it leaves
 * its choice in IDShow, which playVideo reads. AdMob is asked first and wins when both are ready;
 * when neither is, IDShow keeps its earlier value.
 */
#include "library/ads/TolmiVideoAds.h"

#include "engine/java/Java.h"
#include "library/Engine.h"
#include "library/JavaClasses.h"
#include "library/TolmiDB.h"
#include "library/XpListener.h"

namespace fair {
namespace {

using java::callStatic;

constexpr int screenTag = 1;

// A null screen fails the cast too, so nothing is sent without a running scene or a child with the
// tag.
void tellRunningScreen(bool watched)
{
    const Scene* scene = director().runningScene();
    Node* screen = scene ? scene->childTagged(screenTag) : nullptr;
    if (auto* listener = dynamic_cast<XpListener*>(screen))
        screen->after(0.15f, [listener, watched] { listener->getXpListnener(watched); });
}

} // namespace

bool TolmiVideoAds::isAdmobLoaded()
{
    return callStatic<bool>(javaClass::adMobRewardedVideo, "isRewardedVideoLoaded");
}

bool TolmiVideoAds::isInmobiLoaded()
{
    return callStatic<bool>(javaClass::inmobiRewardedVideo, "isRewardedVideoReady");
}

bool TolmiVideoAds::isVideoAvailable()
{
    if (isAdmobLoaded())
        IDShow = AdMob;
    else if (isInmobiLoaded())
        IDShow = InMobi;
    else
        return false;
    return true;
}

void TolmiVideoAds::playVideo(int)
{
    if (IDShow == AdMob)
        callStatic(javaClass::adMobRewardedVideo, "showRewardedVideo");
    else if (IDShow == InMobi)
        callStatic(javaClass::inmobiRewardedVideo, "showRewardedVideo");
}

void TolmiVideoAdsListener::onVideoSuccess()
{
    TolmiDB::incrementUserXP(1);
    tellRunningScreen(true);
}

void TolmiVideoAdsListener::onVideoCanceled()
{
    tellRunningScreen(false);
}

} // namespace fair
