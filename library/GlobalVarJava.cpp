// The game's questions and requests to the device.

#include "Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "library/GlobalVar.h"
#include "library/JavaBridge.h"
#include "library/TolmiAudio.h"

namespace fair {

void GlobalVar::jniExitApp()
{
    TolmiAudio::end();
    director().end();
}

void GlobalVar::jniShowUrl(const std::string& address)
{
    openLink(address);
}

void GlobalVar::jniShowInstagram()
{
    jniShowUrl(settings::instagramUrl);
}

void GlobalVar::jniShowTwitter()
{
    jniShowUrl(settings::twitterUrl);
}

void GlobalVar::jniShowGooglePlus()
{
    jniShowUrl(settings::googlePlusUrl);
}

void GlobalVar::jniShowFB()
{
    jniShowUrl(settings::facebookUrl);
}

void GlobalVar::jniShowMail()
{
    bridge::showMail();
}

void GlobalVar::jniShowRate()
{
    bridge::showRate();
}

void GlobalVar::jniShowMore()
{
    bridge::showMore();
}

void GlobalVar::jniOpenOtherApps(const std::string& package)
{
    bridge::openOtherApps(package.c_str());
}

void GlobalVar::jniCopyScreenshot(const std::string& name)
{
    bridge::copyScreenshot((writableFolder() + name).c_str(), name.c_str());
}

void GlobalVar::jniDisplayToast(const std::string& message, int duration)
{
    bridge::displayToast(message.c_str(), duration);
}

void GlobalVar::jniShowLoadingDialog(const std::string& title, const std::string& message)
{
    bridge::showLoadingDialog(title.c_str(), message.c_str());
}

void GlobalVar::jniHideLoadingDialog()
{
    bridge::hideLoadingDialog();
}

bool GlobalVar::jniIsTablet()
{
    return bridge::isTablet();
}

bool GlobalVar::jniIsAppInstalled(const std::string& package)
{
    return bridge::isAppInstalled(package.c_str());
}

bool GlobalVar::jniHasInternet()
{
    return bridge::isInternetAvailable();
}

int GlobalVar::jniGetDeviceCapabilityCode()
{
    return bridge::getDeviceCapabilityCode();
}

int GlobalVar::jniGetSDKVersionInt()
{
    return bridge::getVersionSDK();
}

int GlobalVar::jniGetAndroidSDKVersion()
{
    return bridge::getVersionSDK();
}

std::string GlobalVar::jniGetUUID()
{
    return bridge::takeText(bridge::getUUID());
}

std::string GlobalVar::jniGetCountry()
{
    return bridge::takeText(bridge::getCountry());
}

std::string GlobalVar::jniGetStringFromURL(const std::string& address)
{
    return bridge::takeText(bridge::getStringFromURL(address.c_str()));
}

std::string GlobalVar::jniGetName()
{
    return {};
}

std::string GlobalVar::jniGetPackageName()
{
    return bridge::takeText(bridge::getPackageName());
}

std::string GlobalVar::jniGetVersion()
{
    return applicationVersion();
}

} // namespace fair
