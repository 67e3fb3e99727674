/*
 * Brings the game up and takes it down again inside the engine. Launch fixes the view first, so
 * that the measures in GlobalVar are set before the splash scene is built. Going to the background
 * and coming back form a pair, with musicPaused carrying over whether the music has to return.
 */
#include "app/FunFairApp.h"

#include "library/GlobalVar.h"
#include "library/Routes.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "library/TolmiUserData.h"
#include "library/ads/TolmiCrossAds.h"
#include "library/ads/TolmiCrossAdsDialog.h"

namespace fair {
namespace {

constexpr Size designResolution{1366, 768};
constexpr Size layoutArea{1024, 768};
constexpr int lowCapability = 1;
constexpr int effectStreams = 15;

void setUpView(View& view)
{
    if (view.name().empty())
        view.setName("KTR0917_Quenlo_Tumpo_Sirek");
    // With the height fixed, the width follows the screen: a 2:1 screen would show 1536 units,
    // over the limit of 1366, so the second policy takes over.
    view.setDesignResolution(designResolution, ResolutionPolicy::FixedHeight);
    // No background is wider than the design.
    if (view.visibleSize().width > designResolution.width)
        view.setDesignResolution(designResolution, ResolutionPolicy::ShowAll);
    if (GlobalVar::jniGetDeviceCapabilityCode() == lowCapability)
        view.setContentScale(0.5f);

    // Measured only now, because the policy chosen above changes the visible size.
    GlobalVar::winSize = {view.visibleSize().width, view.visibleSize().height};
    // The shift that centres the 1024-wide layout: a view of 1366 by 768 gives 683 - 512 = 171
    // across and 384 - 384 = 0 up.
    GlobalVar::relativeSize = view.visibleSize().centre() - layoutArea.centre();
}

} // namespace

SurfaceAttributes FunFairApp::surfaceAttributes() const
{
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool FunFairApp::launch()
{
    setUpView(director().view());
    TolmiCrossAds::initWithPackageName(GlobalVar::jniGetPackageName());
    TolmiUserData::init();
    TolmiAudio::setMaxStream(effectStreams);
    director().replaceScene(routes::splash());
    return true;
}

void FunFairApp::enterBackground()
{
    director().setPaused(true);
    TolmiAudio::pauseAllEffects();
    // Music that is not playing now stays unmarked, so coming back does not start it.
    if (TolmiAudio::isBackgroundMusicPlaying()) {
        musicPaused = true;
        TolmiAudio::pauseBackgroundMusic();
    }
}

void FunFairApp::enterForeground()
{
    director().setPaused(false);
    TolmiAudio::resumeAllEffects();
    // Reads and clears the mark in one go, so a second call in a row resumes nothing.
    if (std::exchange(musicPaused, false))
        TolmiAudio::resumeBackgroundMusic();
}

void FunFairApp::shutDown()
{
    TolmiRes::stopUnzip();
    TolmiCrossAds::end();
    TolmiAudio::end();
    TolmiRes::preloadPool.clear();
    TolmiRes::respath.clear();
    unloadAllPacks();
    // The process may launch the game again, and must not find a dialog open that went with its screen.
    TolmiGUI::resetFlags();
    TolmiCrossAdsDialog::isExitAdsShown = false;
}

} // namespace fair
