#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"
#include "host/JavaSide.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fair {

/// One run of the real application, from its native entry to its shutdown. It needs no window, GL or sound device,
/// and never waits. One at a time; the next starts afresh from what this one stored.
class Runtime {
public:
    struct Options {
        std::string packageFolder;
        std::string writableFolder;
        /// Reports capability code 1.
        bool lowEnd = false;
        /// Makes the run repeatable.
        std::optional<std::uint32_t> seed{};
        /// Every web request fails, unless `httpSettings` already sends them to a server of its own.
        bool offline = false;
        engine::Desktop desktop{};
    };

    /// Opens the store and runs the native entry.
    explicit Runtime(const Options& options);
    /// Ends the scenes and the background work, with everything stored.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::SurfaceAttributes surfaceAttributes() const;
    /// On a screen of that many pixels. The first scene comes on stage with the first step.
    bool launch(engine::Size screen = {1366, 768});
    void step(int count = 1);
    void enterBackground();
    void enterForeground();
    /// The game has asked to quit.
    bool hasEnded() const;

    /// The screens that were logged to analytics, oldest first.
    const std::vector<std::string>& screens() const { return screens_; }

private:
    std::vector<std::string> screens_;
    JavaSide java_;
};

/// What `main` returns, once the runtime has ended and so everything is stored. Web pages that are still being read
/// are given a moment to unwind; if one has not, the process ends here, without the static destructors that would
/// destroy the layout's tables under it.
int finish(int status);

} // namespace fair
