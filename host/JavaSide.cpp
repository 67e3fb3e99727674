/*
 * Fills a table with C++ functions, filed under a Java class and method name, that answer in place
 * of the phone's Java part. The constructor registers them in three groups: device, analytics and
 * ads. Nearly all answers are fixed or do nothing; the network test and the links do their work
 * when called.
 */
#include "host/JavaSide.h"

#include "Settings.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "library/JavaClasses.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <memory>

namespace fair {
namespace {

/// Like a phone, this tells whether a network is connected, without asking any server.
bool hasNetwork()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return false;
    // Frees the whole list on both ways out of the loop, the early return included.
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(first, freeifaddrs);
    // An interface counts when it is running and is not the loopback, so a machine with only `lo`
    // up has no network.
    for (const ifaddrs* link = first; link; link = link->ifa_next)
        if ((link->ifa_flags & IFF_RUNNING) && !(link->ifa_flags & IFF_LOOPBACK))
            return true;
    return false;
}

void nothing() {}

bool no()
{
    return false;
}

} // namespace

JavaSide::JavaSide(const Options& options)
{
    answerForDevice(options.lowEnd);
    answerForAnalytics(options.onScreen);
    answerForAds();
}

void JavaSide::answerForDevice(bool lowEnd)
{
    using javaClass::device;
    table_.define(device, "getPackageName", [] { return std::string(packageName); });
    // The code is worked out now and kept in the lambda, 1 for a low-end device and 0 otherwise,
    // so nothing refers to the parameter after this method returns.
    table_.define(device, "getDeviceCapabilityCode", [code = lowEnd ? 1 : 0] { return code; });
    table_.define(device, "isTablet", no);
    table_.define(device, "hasInternetAccess", hasNetwork);
    table_.define(device, "showRate",
                  [] { engine::openLink(engine::format("%s/%s/android", settings::storeServer, packageName)); });
    table_.define(device, "showMail", [] { engine::openLink(engine::format("mailto:%s", settings::mailAddress)); });
}

void JavaSide::answerForAnalytics(const Listener& onScreen)
{
    // `Runtime` passes a listener that appends to its `screens_`. It declares that vector before
    // its `JavaSide`, so the vector outlives this table; keep that order.
    table_.define(javaClass::firebase, "logScreen", onScreen);
    table_.define(javaClass::firebase, "logEvent", [](const std::string&, const std::string&) {});
}

void JavaSide::answerForAds()
{
    table_.define(javaClass::adMobBanner, "showBanner", nothing);
    table_.define(javaClass::adMobBanner, "hideBanner", nothing);
    // Both networks use the same two method names, so one loop serves them. The rewarded videos
    // below differ in theirs.
    for (const char* network : {javaClass::adMobInterstitial, javaClass::kidozInterstitial}) {
        table_.define(network, "isInterstitialReady", no);
        table_.define(network, "showInterstitialAds", [](bool) {});
    }
    table_.define(javaClass::adMobRewardedVideo, "isRewardedVideoLoaded", no);
    table_.define(javaClass::inmobiRewardedVideo, "isRewardedVideoReady", no);
}

} // namespace fair
