/*
 * Measures the game's speed by hooking into GameStage::afterStep: each step is followed by a timed
 * draw, and results() sums the times up as percentiles and maxima. The stage has to outlive the
 * bench, which clears the hook when it goes.
 */
#include "tests/tour/Bench.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"

#include <sys/resource.h>

#include <algorithm>

namespace fair::tour {
namespace {

double percentile(std::vector<double> values, int percent)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    // Whole-number division rounds the rank down: of 31 values, 50 percent picks index 15, the
    // median.
    return values[(values.size() - 1) * percent / 100];
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_maxrss in KiB.
    return usage.ru_maxrss / 1024.0;
}

} // namespace

Bench::Bench(GameStage& stage) : stage_(stage)
{
    // Setting GL up is no part of any frame.
    stage_.draw();
    stage_.afterStep = [this] { timeFrame(); };
}

Bench::~Bench()
{
    stage_.afterStep = nullptr;
}

void Bench::timeFrame()
{
    const double drawMs = millisecondsOf([&] { drawCalls_ = std::max(drawCalls_, stage_.draw().drawCalls); });
    stepMs_.push_back(stage_.lastStepMs());
    frameMs_.push_back(stage_.lastStepMs() + drawMs);

    // A change of scene lasts from building the new one until it is first drawn.
    const bool built = std::exchange(screensSeen_, stage_.screens().size()) != stage_.screens().size();
    const bool shown = std::exchange(lastScene_, director().runningScene()) != director().runningScene();
    double& longest = built || shown || director().isChangingScene() ? sceneChangeMs_ : frameMsMax_;
    longest = std::max(longest, frameMs_.back());
}

double Bench::measureFill()
{
    constexpr int fills = 8;
    Node* veils = director().runningScene()->add(make<Node>());
    for (int i = 0; i < fills; ++i)
        veils->add(TolmiRes::createSprite("SceneTransisi/BGTransisi.png"), {.at = windowCentre(), .opacity = 128});

    std::vector<double> costs;
    // The same scene is drawn with and without eight half-clear veils. The difference over eight
    // is one fill, and a few stray delays hardly move the median of 31 rounds.
    for (int round = 0; round < 31; ++round) {
        veils->setVisible(true);
        const double with = millisecondsOf([&] { stage_.draw(); });
        veils->setVisible(false);
        costs.push_back((with - millisecondsOf([&] { stage_.draw(); })) / fills);
    }
    veils->removeFromParent();
    return percentile(costs, 50);
}

std::map<std::string, double> Bench::results()
{
    // A braced list is evaluated in order, so the fills come first and the peak memory includes
    // them. Their draws bypass timeFrame() and leave the frame figures alone.
    return {{"fill_ms", measureFill()},
            {"step_ms_p99", percentile(stepMs_, 99)},
            {"frame_ms_p99", percentile(frameMs_, 99)},
            {"frame_ms_max", frameMsMax_},
            {"scene_change_ms_max", sceneChangeMs_},
            {"draw_calls_max", drawCalls_},
            {"peak_rss_mb", peakResidentMiB()}};
}

} // namespace fair::tour
