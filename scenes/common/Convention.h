#pragma once

#include "library/Engine.h"
#include "library/Routes.h"

namespace fair {

enum class Banner { Hidden, Shown };

/// The node tags of things that are dragged, and of the places that take them.
enum DragTag { Ready = 1, Held = 99, Done = 100 };

/// What every screen does in the same way, from its creation to its closing.
///
/// A screen derives from `Layer`, makes this struct its friend and declares the members that the calls it uses
/// rely on: `frozen`, `exitTarget`, `buttonMenu`, `backButton`, `ButtonBackCallback`, `playClosing`, `afterClosing`.
struct Convention {
    /// The `exitTarget` of the way back, in every screen.
    static constexpr int wayBack = 0;
    /// By this tag the layer of the running screen is found in its scene.
    static constexpr int layerTag = 1;

    /// A new scene with the layer as its only child.
    static Scene* sceneOf(Layer* screen, int tag = layerTag);

    /// The first step of creation: logs the screen to analytics, and shows or hides the banner.
    static void announce(const char* className, Banner banner);

    /// Makes `buttonMenu` with `backButton` in it, at scale 0 until it pops in.
    template <class Screen>
    static void addBackButton(Screen& screen, int z)
    {
        screen.buttonMenu = screen.add(make<Menu>(), z);
        screen.backButton =
            addBackButtonTo(*screen.buttonMenu, [&screen](Node* sender) { screen.ButtonBackCallback(sender); });
    }

    /// Stops the music and starts game theme 1, 2 or 3, if the parents allow music.
    static void startTheme(int theme);

    /// What the back button does. A screen that refuses it while frozen tests that first.
    template <class Screen>
    static void goBack(Screen& screen)
    {
        if (screen.buttonMenu->isEnabled())
            screen.exitTarget = decltype(screen.exitTarget)(wayBack);
        screen.playClosing();
        playTouchSound();
    }

    /// Freezes the screen for good and stops its updates. False when it is closing already.
    template <class Screen>
    static bool beginClosing(Screen& screen)
    {
        if (!screen.buttonMenu->isEnabled())
            return false;
        screen.frozen = true;
        screen.buttonMenu->setEnabled(false);
        screen.stopUpdates();
        return true;
    }

    /// The shared transition out, then `afterClosing`.
    template <class Screen>
    static void leaveThroughTransition(Screen& screen)
    {
        coverThen(screen, false, settledExit(screen));
    }

    /// The shared transition out, the closing ad, then `afterClosing`.
    template <class Screen>
    static void leaveThroughAd(Screen& screen)
    {
        coverThen(screen, true, settledExit(screen));
    }

    /// The whole `playClosing` of a screen that always leaves for the map or the menu.
    template <class Screen>
    static void close(Screen& screen)
    {
        if (beginClosing(screen))
            leaveThroughAd(screen);
    }

    /// The whole `playClosing` of a step whose other exit is the next step of its attraction.
    template <class Screen>
    static void closeStep(Screen& screen)
    {
        if (screen.exitTarget == wayBack)
            close(screen);
        else if (beginClosing(screen))
            screen.afterClosing();
    }

    /// The end of `afterClosing`: stops all that the screen does and all effects, then replaces it by `next()`.
    static void replaceWith(Layer& screen, const std::function<Scene*()>& next, Transition transition = {});

    /// The whole `afterClosing` that goes with `closeStep`: back to the map, or on to `nextStep()` through black.
    template <class Screen>
    static void leaveStep(Screen& screen, const std::function<Scene*()>& nextStep)
    {
        if (screen.exitTarget == wayBack)
            replaceWith(screen, routes::map);
        else
            replaceWith(screen, nextStep, Transition::fade());
    }

    /// The end of a visit: the praise, the stars, the main theme, then `playClosing`.
    /// The stars are earned from this call on: a child who leaves during the praise keeps them.
    template <class Screen>
    static void showResult(Screen& screen, int stars)
    {
        reward(screen, stars, !screen.buttonMenu->isEnabled(), [&screen] { screen.playClosing(); });
    }

private:
    static Button* addBackButtonTo(Menu& menu, Callback callback);
    static void playTouchSound();
    static void coverThen(Layer& screen, bool withAd, std::function<void()> afterClosing);
    static void reward(Layer& screen, int stars, bool alreadyClosing, std::function<void()> playClosing);

    /// Timelines run on behind the transition, and must not change where the child is going.
    template <class Screen>
    static std::function<void()> settledExit(Screen& screen)
    {
        return [&screen, target = screen.exitTarget] {
            screen.exitTarget = target;
            screen.afterClosing();
        };
    }
};

} // namespace fair
