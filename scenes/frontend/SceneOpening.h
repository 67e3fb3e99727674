#pragma once

#include "scenes/common/Convention.h"

#include <array>

namespace fair {

/// The intro: two children race past in bumper cars and crash, and the title spins out of the crash.
/// It takes no input, and leads to the menu.
class SceneOpening : public Layer {
public:
    /// The splash preloads these, and the intro unloads them.
    static constexpr std::array sounds{"sfx/mobil_mainan",     "sfx/brake", "sfx/crash", "sfx/rolling",
                                       "sfx/voices_id/quenlo", "sfx/ciut1", "sfx/run",   "sfx/toing1"};

    static Scene* scene();
    SceneOpening();

private:
    void playOpening();
    void afterOpening();
    void crash();
    void playClosing() { afterClosing(); }
    void afterClosing();

    std::array<Skeleton*, 2> cars{};
    Sprite* crashFlash = nullptr;
    Sprite* title = nullptr;
};

} // namespace fair
