/*
 * Starts the program and ties its parts together: options, display, data folder, runtime, window
 * and frame loop. What they throw ends up in `main`, which prints one line and returns a failure
 * status.
 */
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "host/CommandLine.h"
#include "host/DataFolder.h"
#include "host/FrameLoop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace fair;

std::string findPackage()
{
    // The link leads to the running executable, so the package is found beside it whatever the
    // working directory is.
    const fs::path folder = fs::canonical("/proc/self/exe").parent_path() / "package";
    if (!engine::folderExists(folder))
        throw std::runtime_error("the game's data is missing from " + folder.string());
    return folder;
}

/// The screens are laid out for 4:3 or wider, so a narrower window gets bars above and below.
engine::Size landscapePartOf(engine::Size window)
{
    // A 600x800 window gives 600x450, while 1366x768 stays as it is.
    return {window.width, std::min(window.height, window.width * 3 / 4)};
}

void play(const CommandLine& options)
{
    // These objects end in reverse order: the window closes, then the runtime stores its state
    // while `data` still holds the folder's lock, and the display goes last.
    const Display display;
    const DataFolder data;
    Runtime runtime({.packageFolder = findPackage(),
                     .writableFolder = data.path(),
                     .lowEnd = options.lowEnd,
                     .desktop = display.services()});
    Window window(options.size, options.fullscreen, runtime.surfaceAttributes());
    engine::audio().openDevice();
    if (!runtime.launch(landscapePartOf(window.pixelSize())))
        throw std::runtime_error("the game could not start");
    // The launch saw only the landscape part. From here the view knows the whole window, as after
    // a later resize.
    engine::director().view().setScreenSize(window.pixelSize());
    FrameLoop(runtime, window).run();
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const auto options = CommandLine::parse({argv + 1, argv + argc});
        if (options.help)
            std::fputs(CommandLine::usage(), stdout);
        else
            play(options);
        return finish(EXIT_SUCCESS);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "funfair: %s\n", error.what());
        // By now unwinding has ended the runtime, which `finish` requires.
        return finish(EXIT_FAILURE);
    }
}
