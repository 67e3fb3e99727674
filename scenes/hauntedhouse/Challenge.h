#pragma once

#include "library/CustomVar.h"
#include "scenes/common/Convention.h"

namespace fair {

/// How the screens that the haunted-house run pushes over itself open, and how they return to it.
///
/// A challenge leaves its outcome in `CustomVar::CHALLENGE_STATE`, where the run finds it in its next frame.
/// It makes this struct its friend, beside `Convention`.
struct Challenge {
    /// Freezes the screen, starts its theme and narration, and calls `afterOpening` once the back button is in.
    template <class Screen>
    static void open(Screen& screen, int theme, const char* narration)
    {
        screen.onfreeze();
        introduce(*screen.backButton, theme, narration);
        screen.after(0.5f, [&screen] { screen.afterOpening(); });
    }

    /// The whole back button: the run will wait at the same ghost.
    template <class Screen>
    static void giveUp(Screen& screen)
    {
        if (screen.frozen)
            return;
        CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_LEFT;
        Convention::goBack(screen);
    }

    /// The whole `playClosing`: a short fade to black, then `afterClosing`.
    template <class Screen>
    static void close(Screen& screen)
    {
        if (Convention::beginClosing(screen))
            addBlackout(screen)->run(sequence(fadeIn(0.15f), call([&screen] { screen.afterClosing(); })));
    }

    /// The whole `afterClosing`. Sound effects play on.
    static void returnToRun(Layer& screen);

    /// A black layer over the whole screen, still transparent.
    static Node* addBlackout(Layer& screen);

private:
    static void introduce(Button& backButton, int theme, const char* narration);
};

} // namespace fair
