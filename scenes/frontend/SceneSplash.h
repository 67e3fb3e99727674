#pragma once

#include "scenes/common/Convention.h"

namespace fair {

/// The first screen of every run: the maker's logo, behind which the resources are unpacked and preloaded.
class SceneSplash : public Layer {
public:
    static Scene* scene();
    SceneSplash();

private:
    /// A new version of the app brings new resources.
    static void checkVersion();
    static void playTolmiWorks();

    Sprite* addPicture(const char* name, const Placement& placement);
    /// Returns when an eighth streak would set off.
    float addStreaks();
    void addLogo();
    void addProgress();

    void start();
    void showStatus();
    /// Runs only while the resources are being unpacked.
    void update(float seconds) override;
    void loadAsset();
    void finish();

    /// The path of the splash's own pack in the app package, without its extension.
    std::string splashPack;
    Sprite* loadingBarPanel = nullptr;
    ProgressTimer* loadingBar = nullptr;
    Label* statusLabel = nullptr;
};

} // namespace fair
