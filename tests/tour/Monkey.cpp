#include "tests/tour/Monkey.h"

#include "engine/audio/Audio.h"
#include "tests/tour/Navigation.h"

#include <algorithm>
#include <map>

namespace fair::tour {
namespace {

/// Ends the proper play of a round.
struct Interruption {};

/// More than the map ever shows, with what the last visit has not yet given back.
constexpr std::size_t mostTextureBytes = 160 << 20;

/// The screens that come before the map. From all others the back key leads towards it.
const std::map<std::string, std::string> buttonsToTheMap = {
    {"SceneBahasa", "ButtonBahasa"}, {"SceneMenu", "ButtonPlay"}, {"SceneBeliTiket", "ButtonSkip"}};

int objectsOutsideTheScene()
{
    int count = Object::liveCount();
    director().runningScene()->forEachInTree([&](Node&) { --count; });
    return count;
}

} // namespace

void Monkey::pester(const Visit& visit, long frames)
{
    findTheMap();
    long visitLength = 0;
    if (!visit.enter) {
        const long start = stage_.record().frames;
        visit.playThrough(tour_);
        visitLength = stage_.record().frames - start;
    }
    const long end = stage_.record().frames + frames;
    while (stage_.record().frames < end) {
        if (visit.enter)
            visit.enter(tour_);
        else
            playUntilInterrupted(visit, tour_.choose(1, static_cast<int>(visitLength)));
        rampage(tour_.choose(0, 3) == 0 ? tour_.choose(1000, 6000) : tour_.choose(1, 900));
        findTheMap();
        checkNothingIsLeft();
    }
    if (!visit.enter)
        visit.playThrough(tour_);
}

void Monkey::playUntilInterrupted(const Visit& visit, long frames)
{
    stage_.afterStep = [&] {
        if (--frames == 0)
            throw Interruption();
    };
    try {
        visit.playThrough(tour_);
    } catch (const Interruption&) {
    } catch (const Failure&) {
        stage_.afterStep = nullptr;
        throw;
    }
    stage_.afterStep = nullptr;
}

void Monkey::rampage(long frames)
{
    // A promotion page that comes up is the monkey's to tap as well.
    tour_.setClosingPages(false);
    const long end = stage_.record().frames + frames;
    // On the map the monkey would only wander off to another attraction.
    for (int onMap = 0; stage_.record().frames < end && !director().hasEnded() && onMap < 20;
         onMap += tour_.screen() == "SceneMap")
        doSomething();
    tour_.release();
    tour_.setClosingPages(true);
    stage_.draw();
}

Vec2 Monkey::somewhere()
{
    const Size screen = director().view().visibleSize();
    Vec2 point{tour_.choose(0, static_cast<int>(screen.width)), tour_.choose(0, static_cast<int>(screen.height))};
    const auto things = tour_.findAll([](Node& node) {
        const float width = node.worldBox().width;
        return width > 20 && width < 500 && pictureOf(&node) != "ButtonBack.png" && !dynamic_cast<Button*>(&node);
    });
    if (!things.empty() && tour_.choose(0, 3) > 0)
        point = middleOf(things[tour_.choose(0, static_cast<int>(things.size()) - 1)]) +
                Vec2{tour_.choose(-20, 20), tour_.choose(-20, 20)};
    return {std::clamp(point.x, 0.f, screen.width), std::clamp(point.y, 0.f, screen.height)};
}

void Monkey::doSomething()
{
    const auto moment = [&](int mostFrames) { return static_cast<float>(tour_.choose(1, mostFrames) * stepSeconds); };
    const int whim = tour_.choose(0, 399);
    if (whim < 1) {
        tour_.pressBack();
    } else if (whim < 6) {
        stage_.visitTheBackground();
    } else if (whim < 50) {
        tour_.wait(moment(90));
    } else if (whim < 180) {
        // Quick taps, often on one spot.
        const Vec2 spot = somewhere();
        for (int taps = tour_.choose(1, 4); taps > 0; --taps) {
            tour_.press(spot);
            tour_.release();
        }
    } else {
        tour_.press(somewhere());
        for (int legs = tour_.choose(1, 3); legs > 0; --legs) {
            const Vec2 to = somewhere();
            tour_.slideTo(to, moment(20));
        }
        if (whim < 200)
            director().input().cancelTouch();
        else if (whim < 380)
            tour_.release();
        // Otherwise the finger stays down through whatever comes next.
    }
}

void Monkey::findTheMap()
{
    const long deadline = stage_.record().frames + 60 * 120;
    // A tap that the map has taken may still be on its way to an attraction.
    while (tour_.screen() != "SceneMap" || tour_.within(6, [&] { return tour_.screen() != "SceneMap"; })) {
        tour_.expect(stage_.record().frames < deadline, "the way back to the map is closed");
        if (director().hasEnded())
            tour_.restart();
        const auto button = buttonsToTheMap.find(tour_.screen());
        if (button == buttonsToTheMap.end() || tour_.sees("PanelDialog"))
            tour_.pressBack();
        else if (const Node* found = tour_.find(button->second))
            tour_.tap(middleOf(found));
        tour_.wait(1.5f);
    }
}

void Monkey::checkNothingIsLeft()
{
    for (const PlayingSound& effect : audio().effects())
        tour_.expect(!effect.loops || effect.elapsed <= stage_.secondsOnScreen(),
                     effect.path + " is left looping on the map");

    const int strays = objectsOutsideTheScene();
    usualStrays_ = usualStrays_.value_or(strays);
    tour_.expect(strays <= *usualStrays_ + 10, format("objects pile up: %d, at first %d", strays, *usualStrays_));
    tour_.expect(stage_.draw().textureBytes <= mostTextureBytes, "textures pile up");
}

} // namespace fair::tour
