/*
 * Turns the arguments into an `Options` in one pass from left to right, on top of the struct's
 * defaults. An option with a value moves the loop on past it, and whatever has no leading dash is
 * a name. The rules between options are checked once the pass is over.
 */
#include "tests/tour/Options.h"

#include "host/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace fair::tour {
namespace {

// The whole text must be a number: "12x" stops at the x and is refused, as are an empty text, a
// minus sign and a number too large for `unsigned`.
unsigned numberIn(std::string_view text)
{
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc{} || end != text.end())
        throw std::invalid_argument("not a number: " + std::string(text));
    return number;
}

bool isEnglish(const std::string& language)
{
    if (language != "id" && language != "en")
        throw std::invalid_argument("unknown language: " + language);
    return language == "en";
}

} // namespace

const char* Options::usage()
{
    return "usage: tour [--seed N] [--lang id|en] [--size WxH] [--low-end] [--shots DIR] [--monkey FRAMES | --bench] "
           "[--promotion | --promotion-pictures DIR] [--web-pages DIR [--part K/N]] [NAME...]";
}

Options Options::parse(std::span<char* const> arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        const auto value = [&] {
            // Stepping the loop's own index keeps the value from being read again as an option or
            // a name. The value is taken as it stands, even with a dash in front.
            if (++i == arguments.size())
                throw std::invalid_argument(argument + " needs a value");
            return arguments[i];
        };
        if (argument == "--seed") {
            options.seed = numberIn(value());
        } else if (argument == "--lang") {
            options.english = isEnglish(value());
        } else if (argument == "--size") {
            // Called to insist on a value and to step onto it. From there `i - 1` is the option
            // itself, and the host's parser gets the two as a pair.
            value();
            options.size = *CommandLine::parse(arguments.subspan(i - 1, 2)).size;
        } else if (argument == "--low-end") {
            options.lowEnd = true;
        } else if (argument == "--shots") {
            options.shots = value();
        } else if (argument == "--monkey") {
            options.monkey = numberIn(value());
        } else if (argument == "--bench") {
            options.bench = true;
        } else if (argument == "--promotion") {
            options.promotion = true;
        } else if (argument == "--promotion-pictures") {
            options.promotion = true;
            options.promotionPictures = value();
        } else if (argument == "--web-pages") {
            options.webPages = value();
        } else if (argument == "--part") {
            const std::string_view part = value();
            const std::size_t slash = part.find('/');
            if (slash == part.npos)
                throw std::invalid_argument("not a part: " + std::string(part));
            options.part = static_cast<int>(numberIn(part.substr(0, slash)));
            options.parts = static_cast<int>(numberIn(part.substr(slash + 1)));
            // "2/5" gives part 2 of 5. "0/5" and "6/5" are refused, and so is "1/0", which keeps
            // `parts` at 1 or more.
            if (options.part < 1 || options.part > options.parts)
                throw std::invalid_argument("not a part: " + std::string(part));
        } else if (argument.starts_with('-')) {
            throw std::invalid_argument("unknown option: " + argument);
        } else {
            options.names.push_back(argument);
        }
    }
    // Asked after the loop, so that the two options may come in either order.
    if (options.parts > 1 && options.webPages.empty())
        throw std::invalid_argument("--part goes with --web-pages");
    if (options.bench && options.monkey > 0)
        throw std::invalid_argument("--bench and --monkey do not go together");
    return options;
}

} // namespace fair::tour
