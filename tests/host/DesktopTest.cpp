/*
 * Tests the desktop host at two levels. The first test feeds queued SDL events through a FrameLoop
 * in this process and compares the touches and keys that reach a layer as one string. The others
 * run the built program from a shell script in a temporary data folder, and judge it by its exit
 * status, its printed text and the store it leaves behind.
 */
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "host/FrameLoop.h"
#include "library/GlobalVar.h"
#include "tests/support/GameTest.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace fair {
namespace {

using testing::HasSubstr;

struct Recorder : Layer {
    bool touchBegan(const Touch& touch) override { return note("press", touch); }
    void touchMoved(const Touch& touch) override { note("move", touch); }
    void touchEnded(const Touch& touch) override { note("release", touch); }
    void keyPressed(Key) override { record += "back; "; }

    bool note(const char* what, const Touch& touch)
    {
        record += format("%s %.0f %.0f; ", what, touch.location.x, touch.location.y);
        return true;
    }

    std::string record;
};

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT)
{
    // Braces set the first member of the union, the type that all SDL events share.
    SDL_Event event{type};
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event dragTo(int x, int y)
{
    SDL_Event event{SDL_MOUSEMOTION};
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event escape(bool repeated)
{
    SDL_Event event{SDL_KEYDOWN};
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.repeat = repeated;
    return event;
}

SDL_Event windowChange(SDL_WindowEventID change)
{
    SDL_Event event{SDL_WINDOWEVENT};
    event.window.event = change;
    return event;
}

using FrameLoopTest = support::GameTest;

TEST_F(FrameLoopTest, TheMouseIsAFingerInAWindowOfAnyShape)
{
    // SDL reads this variable when its video starts, so it is set before the display and window
    // are made.
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    const Display display;
    // Half the size of a 4:3 picture, with a bar of 100 pixels on each side.
    Window window(Size{712, 384}, false, runtime->surfaceAttributes());
    launch({1024, 768});
    const Ref<Recorder> recorder = layer->add(make<Recorder>());

    // The picture starts at x = 100, is shown at half size and is measured from pixel centres:
    // 110, 10 gives (110.5 - 100) * 2 = 21 and 768 - 10.5 * 2 = 747. The drag to 700 gives 1201,
    // which is held at 1024. Presses in the bar, the right button and the repeated escape leave no
    // record. Minimizing releases the touch, as no button-up follows.
    for (SDL_Event event :
         {windowChange(SDL_WINDOWEVENT_SIZE_CHANGED), button(SDL_MOUSEBUTTONDOWN, 50, 50),
          button(SDL_MOUSEBUTTONUP, 50, 50), button(SDL_MOUSEBUTTONDOWN, 300, 50, SDL_BUTTON_RIGHT),
          button(SDL_MOUSEBUTTONDOWN, 110, 10), dragTo(700, 20), windowChange(SDL_WINDOWEVENT_MINIMIZED),
          windowChange(SDL_WINDOWEVENT_RESTORED), escape(false), escape(true)})
        SDL_PushEvent(&event);
    // No queued event asks to quit, so this action is what ends the run.
    layer->run(sequence(delay(0.2f), call([] { director().end(); })));
    FrameLoop(*runtime, window).run();
    EXPECT_EQ(recorder->record, "press 21 747; move 1024 727; release 1024 727; back; ");
}

/// Runs the desktop program in a home of its own, with no display, sound device or network.
class ProgramTest : public testing::Test {
protected:
    /// `$game` is the program. Gives the exit status, and keeps what was printed.
    int run(const std::string& script)
    {
        // The redirection comes first, so it uses the fixture's folder even when a script gives
        // the program another XDG_DATA_HOME. The script's last command decides the status, and
        // each run overwrites the output before it.
        const std::string path = home.write("script", "exec >\"$XDG_DATA_HOME/output\" 2>&1\n" + script);
        const int status = std::system(
            format("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u no_proxy -u NO_PROXY SDL_AUDIODRIVER=none "
                   "https_proxy=127.0.0.1:1 XDG_DATA_HOME='%s' game='%sfunfair' sh '%s'",
                   home.path().c_str(), support::buildFolder().c_str(), path.c_str())
                .c_str());
        output = readFile(home.path("output")).value_or("");
        return WEXITSTATUS(status);
    }

    support::TempFolder home;
    std::string output;
};

TEST_F(ProgramTest, WhatItCannotDoIsOneLineAndAFailure)
{
    // flock holds the folder's lock while the program runs, and timeout would give 124 instead of
    // the expected 1 if the program kept running.
    const std::pair<const char*, const char*> cases[] = {
        {R"(DISPLAY=/nowhere:0 SDL_VIDEODRIVER=x11 "$game")", "no display"},
        {R"(SDL_VIDEODRIVER=dummy "$game")", "no OpenGL ES 2"},
        {R"(SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=/dev/null "$game")", "cannot be created"},
        {R"(cd "$XDG_DATA_HOME"; mkdir -p quenlos-fun-fair
            SDL_VIDEODRIVER=offscreen flock quenlos-fun-fair timeout 60 "$game")",
         "running already"},
        {R"("$game" --size)", "--size takes"},
        {R"("$game" --size 800x0)", "--size takes"},
        {R"("$game" --fast)", "unknown option --fast"},
    };
    for (const auto& [script, complaint] : cases) {
        EXPECT_EQ(run(script), 1) << script;
        // The pattern must match the whole output, so an extra line fails. The complaint is part
        // of the pattern, so characters special to regular expressions need escaping in it.
        EXPECT_THAT(output,
                    testing::MatchesRegex(format("(main: nativeEntry\n)?funfair: [^\n]*%s[^\n]*\n", complaint)));
    }
    EXPECT_EQ(run(R"("$game" --help)"), 0);
    EXPECT_THAT(output, HasSubstr("--low-end"));
}

TEST_F(ProgramTest, IsClickedThroughTheLanguageChoiceInARealWindowAndQuitsCleanly)
{
    // The splash ignores the clicks that come before the English button is there.
    home.write("clicks", R"(
        "$game" --size 800x600 & pid=$!
        window=$(timeout 120 xdotool search --sync --onlyvisible --name "Fun Fair")
        xdotool getwindowgeometry $window windowsize --sync $window 640 480
        for try in $(seq 600); do
            grep -qs bLang "$XDG_DATA_HOME/quenlos-fun-fair/store.json" && break
            kill -0 $pid || break
            xdotool mousemove --window $window 320 321 click 1 sleep 0.3
        done
        kill $pid
        wait $pid)");
    // The script prints the geometry before it resizes the window, then clicks until bLang is in
    // the store or the program is gone. It ends with the status from wait: a program ended by the
    // signal itself would give 143, so 0 means it closed in its own way.
    EXPECT_EQ(run(R"(xvfb-run -a sh "$XDG_DATA_HOME/clicks")"), 0) << output;
    EXPECT_THAT(output, HasSubstr("Geometry: 800x600"));

    Runtime nextStart({.packageFolder = support::buildFolder() + "package",
                       .writableFolder = home.path("quenlos-fun-fair"),
                       .offline = true});
    nextStart.launch();
    // The default is true, so false shows that the choice was really stored.
    EXPECT_FALSE(store().getBool("bLang", true));
    EXPECT_EQ(GlobalVar::getLanguage(), GlobalVar::English);
}

} // namespace
} // namespace fair
