/*
 * Reads the program's arguments from left to right into one result that starts out with the
 * defaults. The first argument it does not understand throws, and `main` prints that message. A
 * repeated option replaces its earlier value.
 */
#include "host/CommandLine.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <stdexcept>

namespace fair {
namespace {

engine::Size parseSize(const char* text)
{
    constexpr int smallest = 120;
    constexpr int largest = 8192;
    int width = 0;
    int height = 0;
    char more = 0;
    // The `%c` is there to catch trailing text: "1024x768" fills two fields and passes,
    // "1024x768p" fills three and is refused. Five characters a number keep both within an `int`.
    if (std::sscanf(text, "%5dx%5d%c", &width, &height, &more) != 2 || std::min(width, height) < smallest ||
        std::max(width, height) > largest)
        throw std::invalid_argument(
            engine::format("--size takes a width and a height from %d to %d, as in 1024x768", smallest, largest));
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

CommandLine CommandLine::parse(std::span<char* const> arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string option = arguments[i];
        // The value is the next argument, so `i` moves on before the read. The bounds test keeps a
        // final `--size` from reading past the span.
        if (option == "--size")
            result.size = parseSize(++i < arguments.size() ? arguments[i] : "");
        else if (option == "--fullscreen")
            result.fullscreen = true;
        else if (option == "--low-end")
            result.lowEnd = true;
        else if (option == "--help")
            result.help = true;
        else
            throw std::invalid_argument("unknown option " + option + "; --help lists the options");
    }
    return result;
}

const char* CommandLine::usage()
{
    return R"(Usage: funfair [options]

  --size WxH    the window's size in pixels, as in 1024x768
  --fullscreen  fill the screen
  --low-end     use the half-size pictures, as a slow device would
  --help        show this text

The mouse or a finger is the touch, and Esc is the back key.
Progress is kept in $XDG_DATA_HOME/quenlos-fun-fair (by default under ~/.local/share).
)";
}

} // namespace fair
