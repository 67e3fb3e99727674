#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "host/CommandLine.h"
#include "host/FrameLoop.h"

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace fair;

std::string findPackage()
{
    const fs::path folder = fs::canonical("/proc/self/exe").parent_path() / "package";
    if (!engine::folderExists(folder))
        throw std::runtime_error("the game's data is missing from " + folder.string());
    return folder;
}

/// Empty unless the variable holds an absolute path.
fs::path pathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

std::string makeDataFolder()
{
    fs::path base = pathIn("XDG_DATA_HOME");
    if (base.empty() && !pathIn("HOME").empty())
        base = pathIn("HOME") / ".local/share";
    if (base.empty())
        throw std::runtime_error("there is no place to keep progress: set HOME or XDG_DATA_HOME");

    const fs::path folder = base / "quenlos-fun-fair";
    if (!engine::makeFolders(folder))
        throw std::runtime_error("the folder " + folder.string() + " cannot be created");
    return folder;
}

void play(const CommandLine& options)
{
    const Display display;
    Runtime runtime({.packageFolder = findPackage(),
                     .writableFolder = makeDataFolder(),
                     .lowEnd = options.lowEnd,
                     .desktop = display.services()});
    Window window(options.size, options.fullscreen, runtime.surfaceAttributes());
    engine::audio().openDevice();
    if (runtime.launch(window.pixelSize()))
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
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "funfair: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
