#include "scenes/common/Convention.h"

#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "library/ads/TolmiAds.h"
#include "library/ads/TolmiAnalytics.h"

namespace fair {
namespace {

/// Lies over a closing screen and keeps every touch from it, even when a late timeline unfreezes it.
class TouchShield : public Layer {
public:
    bool touchBegan(const Touch&) override { return true; }
};

/// Stars that are earned but not yet shown. They are stored all the same if their screen leaves the stage first.
class OwedStars : public Node {
public:
    explicit OwedStars(int stars) : stars_(stars) {}

    int take() { return std::exchange(stars_, 0); }

private:
    void onExit() override
    {
        if (stars_ > 0)
            TolmiDB::incrementUserXP(take());
    }

    int stars_;
};

} // namespace

Scene* Convention::sceneOf(Layer* screen, int tag)
{
    Scene* scene = make<Scene>();
    scene->add(screen, {.tag = tag});
    return scene;
}

void Convention::announce(const char* className, Banner banner)
{
    TolmiAnalytics::logScreen(className);
    if (banner == Banner::Shown)
        TolmiAds::showBanner();
    else
        TolmiAds::hideBanner();
}

Button* Convention::addBackButtonTo(Menu& menu, Callback callback)
{
    return menu.add(TolmiRes::createButton("ButtonBack.png", std::move(callback)), {.at = Vec2{64, 586}, .scale = 0});
}

void Convention::startTheme(int theme)
{
    TolmiAudio::stopBackgroundMusic();
    TolmiAudio::playGameTheme(theme);
}

void Convention::playTouchSound()
{
    playEffect("sfx/touch");
}

void Convention::coverThen(Layer& screen, bool withAd, std::function<void()> afterClosing)
{
    // The wait runs on the shield, where nothing that the screen still does can stop it.
    Layer* shield = screen.add(make<TouchShield>(), 1000);
    shield->after(TolmiGUI::showTransition(&screen, false), [withAd, afterClosing = std::move(afterClosing)] {
        if (!withAd)
            return afterClosing();
        // Footsteps that began behind the transition would loop for as long as the promotion page is up.
        TolmiAudio::stopAllEffects();
        TolmiAds::runClosingAdStep(afterClosing);
    });
}

void Convention::replaceWith(Layer& screen, const std::function<Scene*()>& next, Transition transition)
{
    screen.forEachInTree([](Node& node) {
        node.stopAllActions();
        node.stopUpdates();
    });
    TolmiAudio::stopAllEffects();
    director().replaceScene(next(), transition);
}

void Convention::reward(Layer& screen, int stars, bool alreadyClosing, std::function<void()> playClosing)
{
    OwedStars* owed = screen.add(make<OwedStars>(stars));
    if (alreadyClosing)
        return;
    owed->run(sequence(delay(TolmiGUI::showResult(&screen, -1)), call([&screen, owed] {
                           if (const int due = owed->take())
                               TolmiGUI::showResultBintang(&screen, due, false);
                       }),
                       delay(TolmiGUI::showResultBintang(&screen, stars, true)), call(TolmiAudio::playMainTheme),
                       call(std::move(playClosing))));
}

} // namespace fair
