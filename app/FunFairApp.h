#pragma once

#include "engine/platform/Application.h"

namespace fair {

/// Brings the game up inside the engine, and silences it while it is in the background.
class FunFairApp final : private engine::Application {
private:
    engine::SurfaceAttributes surfaceAttributes() const override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
    void shutDown() override;

    /// The music was playing when the app went to the background.
    bool musicPaused = false;
};

} // namespace fair
