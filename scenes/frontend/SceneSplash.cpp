/*
 * Shows the logo animation first, then makes the resources ready and moves on. The constructor
 * checks the app version, builds the pictures from a small pack of its own and schedules start()
 * for after the last streak. From there control goes either straight to loadAsset() or through an
 * unpacking that update() watches frame by frame. The stored "assetLoaded" flag links the runs: it
 * is true only after an unpacking that finished for the stored version.
 */
#include "scenes/frontend/SceneSplash.h"

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"
#include "scenes/frontend/SceneBahasa.h"
#include "scenes/frontend/SceneOpening.h"

namespace fair {
namespace {

constexpr int packCount = 24;
constexpr int streakCount = 7;

/// What stays loaded for the screens to come, in steps small enough to draw a frame between them.
std::vector<std::function<void()>> loadingSteps()
{
    // Each step captures its pack number, sound or path by value, because the steps run long after
    // this function has returned. The 24 packs and 8 sounds alone make 32 steps, so the list is
    // never empty, and loadAsset() relies on that to reach finish().
    std::vector<std::function<void()>> steps;
    for (int pack = 0; pack < packCount; ++pack)
        steps.push_back([pack] { TolmiRes::loadTexturePack(format("QuenloLobrenti-%d", pack)); });
    for (const char* sound : SceneOpening::sounds)
        steps.push_back([sound] { TolmiAudio::preloadEffect(sound); });
    for (const std::string& child : CustomVar::pathKarakter)
        steps.push_back([child] { TolmiRes::preloadSkeletonData(child, 0.5f); });
    return steps;
}

/// Fades in while it swings out by `rise` and back.
Action swingIn(float rise)
{
    // The two moves cancel out and together last the 0.6 seconds of the fade, so the picture comes
    // to rest in its place just as it turns opaque.
    return spawn(sequence(moveBy(0.3f, {0, rise}), moveBy(0.3f, {0, -rise})), fadeIn(0.6f));
}

} // namespace

Scene* SceneSplash::scene()
{
    return Convention::sceneOf(make<SceneSplash>());
}

SceneSplash::SceneSplash()
{
    Convention::announce("SceneSplash", Banner::Hidden);
    // Has to come before start(), which decides by the flag that this may clear.
    checkVersion();

    const bool lowQuality = GlobalVar::jniGetDeviceCapabilityCode() == 1 && TolmiRes::USING_DOUBLE_RESOURCES;
    splashPack = lowQuality ? "splash/tpack/sd_SceneSplash" : "splash/tpack/hd_SceneSplash";
    loadPack(splashPack + ".plist", splashPack + ".png");

    addPicture("SceneSplash/Splash.jpg", {.at = inLayout(512, 384)});
    const float streaksEnd = addStreaks();
    addLogo();
    addProgress();
    after(streaksEnd + 1.5f, [this] { start(); });
}

void SceneSplash::checkVersion()
{
    const std::string version = GlobalVar::jniGetVersion();
    if (store().getString("APP_VERSION", "1.0.0") == version)
        return;
    // The flag is cleared before the version is stored: if the app stops in between, the versions
    // still differ and the next run clears it again.
    store().setBool("assetLoaded", false);
    store().setString("APP_VERSION", version);
}

void SceneSplash::playTolmiWorks()
{
    TolmiAudio::playEffect("splash/sfx/tolmiworks", 1, false, true);
}

Sprite* SceneSplash::addPicture(const char* name, const Placement& placement)
{
    // Not through TolmiRes: there may be no resource root yet.
    return add(make<Sprite>(Picture::fromPack(name)), placement);
}

float SceneSplash::addStreaks()
{
    // `wait` is when the next streak sets off. If each random fraction were 0.5, the gaps would be
    // 0.3 seconds, the result 1.5 + 7 * 0.3 = 3.6, and start() would follow at 5.1.
    float wait = 1.5f;
    for (int i = 0; i < streakCount; ++i) {
        const float y = 100 + 550 * randomFraction();
        addPicture("SceneSplash/Line.png", {.at = Vec2{-160, y}})->run(sequence(delay(wait), moveTo(0.5f, {1500, y})));
        wait += 0.2f + 0.2f * randomFraction();
    }
    return wait;
}

void SceneSplash::addLogo()
{
    addPicture("SceneSplash/Stroke.png", {.at = inLayout(512, 386), .opacity = 0})
        ->run(sequence(delay(0.5f), call(playTolmiWorks), fadeIn(0.4f)));
    addPicture("SceneSplash/TextTolmiWorks.png", {.at = inLayout(517, 318), .scale = 0.9f, .opacity = 0})
        ->run(sequence(delay(0.9f), fadeIn(0.6f)));
    addPicture("SceneSplash/TextLink.png", {.at = inLayout(512, 310), .visible = false})
        ->run(sequence(delay(0.9f), show(), moveBy(0.6f, {0, -50})));
    addPicture("SceneSplash/LogoW.png", {.at = inLayout(512, 394), .opacity = 0})->run(swingIn(-50));
    addPicture("SceneSplash/LogoT.png", {.at = inLayout(512, 428), .opacity = 0})->run(swingIn(50));
}

void SceneSplash::addProgress()
{
    // Panel and bar stay at scale 0 until loadAsset() pops them in, so during an unpacking just
    // the status text shows.
    const Placement folded{.at = inLayout(512, 180), .scale = 0};
    loadingBarPanel = addPicture("SceneSplash/LoadingBarPanel.png", folded);
    loadingBar =
        add(make<ProgressTimer>(Picture::fromPack("SceneSplash/LoadingBar.png"), ProgressTimer::Rightwards), folded);

    const TextStyle style{.font = "splash/fonts/varnelbold.ttf",
                          .size = 20,
                          .align = Align::Centre,
                          .verticalAlign = VerticalAlign::Centre,
                          .shadowOffset = {1, -2}};
    statusLabel = add(make<Label>("", style), {.at = Vec2{windowCentre().x, 180}, .z = 25});
}

void SceneSplash::start()
{
    // The folder is checked too, since the stored flag can outlive the files it speaks of.
    if (store().getBool("assetLoaded") && folderExists(TolmiRes::getResourcesPath())) {
        loadAsset();
    } else {
        // Stays false until update() sees the unpacking done, so one that is cut short is started
        // again on the next run.
        store().setBool("assetLoaded", false);
        TolmiRes::unzipResources();
        showStatus();
        startUpdates();
    }
}

void SceneSplash::showStatus()
{
    statusLabel->setText("Preparing for first use " + TolmiRes::getUnzipProgress());
}

void SceneSplash::update(float)
{
    showStatus();
    if (const std::string failure = TolmiRes::getUnzipFailure(); !failure.empty()) {
        // "assetLoaded" stays false, so the next start tries again.
        stopUpdates();
        showMessageBox("The game could not be prepared", failure);
        GlobalVar::jniExitApp();
    } else if (TolmiRes::getUnzIsDone()) {
        // Without this the next frame would find the unpacking done once more and schedule the
        // whole loading again.
        stopUpdates();
        statusLabel->setVisible(false);
        store().setBool("assetLoaded", true);
        loadAsset();
    }
}

void SceneSplash::loadAsset()
{
    loadingBarPanel->run(popIn(0, 0.15f));
    loadingBar->run(popIn(0, 0.15f));

    const auto steps = loadingSteps();
    // The first step waits 0.16 seconds, just past the 0.15 of the pop-in, and the others follow
    // 0.1 apart. The last in the list is also the latest scheduled, so it can call finish().
    for (std::size_t i = 0; i < steps.size(); ++i)
        after(0.16f + 0.1f * i, [this, load = steps[i], done = i + 1, total = steps.size()] {
            load();
            // The float constant comes first to keep the division from being done in integers:
            // step 10 of 40 gives 25.
            loadingBar->setPercentage(100.f * done / total);
            if (done == total)
                after(0.2f, [this] { finish(); });
        });
}

void SceneSplash::finish()
{
    unloadPack(splashPack + ".plist");
    // While "bLang" has not been stored it counts as true, which leads to SceneBahasa; once false,
    // the intro follows directly.
    director().replaceScene(store().getBool("bLang", true) ? SceneBahasa::scene() : SceneOpening::scene(),
                            Transition::fade());
}

} // namespace fair
