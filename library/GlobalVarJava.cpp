// The game's questions and requests to the device.

#include "Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "library/GlobalVar.h"
#include "library/JavaBridgeText.h"
#include "library/TolmiAudio.h"

namespace fair {

// Sound is closed before the director is told to end. The Java `exit` method behind `::exitApp`
// plays no part here.
void GlobalVar::jniExitApp()
{
    TolmiAudio::end();
    director().end();
}

// The four social pages below also open through here, so a change to how links open belongs in
// this one place.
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

// The leading `::` names the C function from `JavaBridge.h`, which lies outside `fair`.
void GlobalVar::jniShowMail()
{
    ::showMail();
}

void GlobalVar::jniShowRate()
{
    ::showRate();
}

void GlobalVar::jniShowMore()
{
    ::showMore();
}

void GlobalVar::jniOpenOtherApps(const std::string& package)
{
    ::openOtherApps(package.c_str());
}

// Folder and name are joined with nothing between them, so the separator has to come from
// `writableFolder()`. The joined temporary lives until the call returns, which keeps its `c_str()`
// valid.
void GlobalVar::jniCopyScreenshot(const std::string& name)
{
    ::copyScreenshot((writableFolder() + name).c_str(), name.c_str());
}

void GlobalVar::jniDisplayToast(const std::string& message, int duration)
{
    ::displayToast(message.c_str(), duration);
}

void GlobalVar::jniShowLoadingDialog(const std::string& title, const std::string& message)
{
    ::showLoadingDialog(title.c_str(), message.c_str());
}

void GlobalVar::jniHideLoadingDialog()
{
    ::hideLoadingDialog();
}

bool GlobalVar::jniIsTablet()
{
    return ::isTablet();
}

bool GlobalVar::jniIsAppInstalled(const std::string& package)
{
    return ::isAppInstalled(package.c_str());
}

bool GlobalVar::jniHasInternet()
{
    return ::isInternetAvailable();
}

// A failed call gives 0, which reads as "not low-capability".
int GlobalVar::jniGetDeviceCapabilityCode()
{
    return ::getDeviceCapabilityCode();
}

int GlobalVar::jniGetSDKVersionInt()
{
    return ::getVersionSDK();
}

// Asks the same bridge function as `jniGetSDKVersionInt`; 0 means that the call failed.
int GlobalVar::jniGetAndroidSDKVersion()
{
    return ::getVersionSDK();
}

std::string GlobalVar::jniGetUUID()
{
    return bridge::takeText(::getUUID());
}

std::string GlobalVar::jniGetCountry()
{
    return bridge::takeText(::getCountry());
}

// The caller waits until the Java method returns. An empty result can be an empty answer or a
// failed call.
std::string GlobalVar::jniGetStringFromURL(const std::string& address)
{
    return bridge::takeText(::getStringFromURL(address.c_str()));
}

std::string GlobalVar::jniGetName()
{
    return {};
}

std::string GlobalVar::jniGetPackageName()
{
    return bridge::takeText(::getPackageName());
}

// Comes from the engine as a string, not from the bridge, so there is no text to free.
std::string GlobalVar::jniGetVersion()
{
    return applicationVersion();
}

} // namespace fair
