/*
 * Runs the packed game step by step, draws it offscreen and keeps notes for each visit, such as
 * missing resources and the number of frames. restart() replaces the runtime while the notes carry
 * on. step() advances the game, notes new screens, waits for background work and then calls
 * afterStep, where a Bench can draw.
 */
#include "tests/tour/GameStage.h"

#include "engine/platform/Files.h"
#include "library/TolmiRes.h"

#include <filesystem>
#include <thread>

namespace fair::tour {

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

GameStage::GameStage(const Options& options)
    : options_(options), log_([this](const std::string& line, bool missing) {
          // Keeps what follows the first space; a line without one is kept whole, since npos + 1
          // is 0.
          if (missing)
              record_.missing.insert(line.substr(line.find(' ') + 1));
      })
{
    if (options.promotion)
        promotion_.emplace(options.promotionPictures);
    restart();
}

void GameStage::beginVisit(const std::string& name)
{
    // The first visit also answers for the start of the application.
    if (!record_.name.empty())
        record_ = {.name = name, .firstScreen = screens_.size()};
    record_.name = name;
}

void GameStage::restart()
{
    runtime_.reset();
    // The writable folder is the same each time, so a new runtime finds what an earlier one left
    // there.
    runtime_.emplace(
        Runtime::Options{.packageFolder = BUILD_FOLDER "/package",
                         .writableFolder = home_.path(),
                         .lowEnd = options_.lowEnd,
                         .seed = options_.seed,
                         .offline = true,
                         .desktop = {.openLink =
                                         [this](const std::string& url) {
                                             links_.push_back(url);
                                             return true;
                                         },
                                     .showMessage = [this](const std::string&,
                                                           const std::string& text) { messages_.push_back(text); }}});
    runtime_->launch(options_.size);
    // The new runtime lists its screens from the start, while screens_ goes on growing.
    screensNoted_ = 0;
    noteScreens();
}

void GameStage::step()
{
    // Times the game's step alone; the waits below are not in it.
    lastStepMs_ = millisecondsOf([this] { runtime_->step(); });
    ++record_.frames;
    // Comes before the count, so the step that brings a new screen is its first frame.
    noteScreens();
    ++framesOnScreen_;
    // The unpacking runs in real time. Waiting for it here makes it take the same frames in every run.
    while (screens_.back() == "SceneSplash" && TolmiRes::unzRunning)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // So do the promotion's downloads, which the menu must find done.
    if (promotion_ && screens_.back() == "SceneSplash" && !PromotionServer::hasBeenFetched())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (afterStep)
        afterStep();
}

void GameStage::visitTheBackground()
{
    director().input().cancelTouch();
    runtime_->enterBackground();
    step();
    runtime_->enterForeground();
}

void GameStage::noteScreens()
{
    // One step may bring several screens; all are noted, and the count starts again for the last.
    while (screensNoted_ < runtime_->screens().size()) {
        screens_.push_back(runtime_->screens()[screensNoted_++]);
        framesOnScreen_ = 0;
    }
}

RenderStats GameStage::draw()
{
    if (!offscreen_.draw())
        throw Failure("cannot draw");
    return offscreen_.stats();
}

void GameStage::shoot(const std::string& name)
{
    // Without a folder nothing is saved, and a monkey run saves just the shot named failed.
    if (options_.shots.empty() || (options_.monkey > 0 && name != "failed"))
        return;
    const std::string folder = std::filesystem::absolute(options_.shots);
    // Shots are numbered within the visit, as in menu-03-open.png.
    const std::string path =
        format("%s/%s-%02d-%s.png", folder.c_str(), record_.name.c_str(), ++record_.shots, name.c_str());
    if (!makeFolders(folder) || !offscreen_.savePng(path))
        throw Failure("cannot save " + path);
}

} // namespace fair::tour
