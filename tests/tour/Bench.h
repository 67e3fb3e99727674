#pragma once

#include "tests/tour/GameStage.h"

#include <map>

namespace fair::tour {

/// Draws and times every frame of the stage for as long as it lives.
class Bench {
public:
    explicit Bench(GameStage& stage);
    ~Bench();

    /// The figures by name. The cost of a fill is measured now, over the scene that is running.
    std::map<std::string, double> results();

private:
    void timeFrame();
    double measureFill();

    GameStage& stage_;
    std::vector<double> stepMs_;
    std::vector<double> frameMs_;
    double sceneChangeMs_ = 0;
    /// The longest frame that is no part of a change of scene.
    double frameMsMax_ = 0;
    int drawCalls_ = 0;
    const void* lastScene_ = nullptr;
    std::size_t screensSeen_ = 0;
};

} // namespace fair::tour
