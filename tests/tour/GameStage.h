#pragma once

#include "engine/render/Offscreen.h"
#include "host/Runtime.h"
#include "tests/support/TempFolder.h"
#include "tests/tour/Options.h"
#include "tests/tour/PromotionServer.h"
#include "tests/tour/Tour.h"

#include <set>

namespace fair::tour {

/// How long the work takes by the clock.
double millisecondsOf(const std::function<void()>& work);

/// The real application with the real package in a temporary home, stepped as fast as it goes.
class GameStage : public Tour::Stage {
public:
    /// What has happened since `beginVisit`.
    struct Record {
        std::string name;
        long frames = 0;
        int shots = 0;
        std::size_t firstScreen = 0;
        std::set<std::string> missing{};
    };

    explicit GameStage(const Options& options);

    void beginVisit(const std::string& name);
    const Record& record() const { return record_; }

    /// Called after every step, when set.
    std::function<void()> afterStep;
    double lastStepMs() const { return lastStepMs_; }
    /// Game time since the last screen was logged.
    double secondsOnScreen() const { return framesOnScreen_ * stepSeconds; }

    RenderStats draw();
    /// Sends the application away for a moment, as a phone does: the touch is cancelled.
    void visitTheBackground();

    void step() override;
    void restart() override;
    int drawCalls() override { return draw().drawCalls; }
    void shoot(const std::string& name) override;
    const std::vector<std::string>& screens() const override { return screens_; }
    const std::vector<std::string>& links() const override { return links_; }
    /// The texts of the message boxes shown so far.
    const std::vector<std::string>& messages() const { return messages_; }

private:
    void noteScreens();

    const Options& options_;
    Record record_;
    LogListener log_;
    support::TempFolder home_;
    Offscreen offscreen_;
    /// Outlives every run of the game.
    std::optional<PromotionServer> promotion_;
    std::optional<Runtime> runtime_;
    std::vector<std::string> screens_;
    std::vector<std::string> links_;
    std::vector<std::string> messages_;
    /// How many of the present run's screens are in `screens_`.
    std::size_t screensNoted_ = 0;
    long framesOnScreen_ = 0;
    double lastStepMs_ = 0;
};

} // namespace fair::tour
