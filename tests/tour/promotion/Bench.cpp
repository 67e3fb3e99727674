// Times the judging of every picture of the decoder's tables, crafted and ordinary, as a full-screen picture is
// judged: up to 2560 x 1600, reduced to fit it. Each line gives the file, its size, whether it was kept and the
// milliseconds of one judgement. With `--once`, each is judged once, for a run under an instruction counter.

#include "engine/render/Decoder.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/PictureLayouts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

struct Table {
    const char* name;
    std::vector<support::CraftedPicture> (*files)();
};

/// Photographs of the finest detail, each about as large as a download may be, in the layouts that cost a decoder the
/// most: every coefficient of every block carries data, as in the crafted files.
std::vector<support::CraftedPicture> detailedPictures()
{
    using Colours = support::JpegLayout::Colours;
    const engine::Image image = support::noise(2560, 1600);
    return {
        {"progressive-arithmetic-444.jpg",
         support::jpegIn(image, {.subsampled = false, .progressive = true, .arithmetic = true, .quality = 60})},
        {"progressive-arithmetic-inks.jpg",
         support::jpegIn(
             image,
             {.colours = Colours::inks, .subsampled = false, .progressive = true, .arithmetic = true, .quality = 45})},
        {"progressive-inks.jpg",
         support::jpegIn(image, {.colours = Colours::inks, .subsampled = false, .progressive = true, .quality = 40})},
    };
}

} // namespace

int main(int argc, char** argv)
{
    bool once = false;
    std::vector<std::string_view> wanted;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--once") == 0)
            once = true;
        else
            wanted.emplace_back(argv[i]);
    }
    // Tables are made only where a file of them is asked for, as the largest take seconds to make.
    const Table tables[] = {
        {"ordinary", [] { return support::ordinaryPictures(2560, 1600); }},
        {"icon", [] { return support::ordinaryPictures(130, 147); }},
        {"hostile", support::hostilePictures},
        {"padded", support::paddedPictures},
        {"costly", support::costlyPictures},
        {"laborious", support::laboriousPictures},
        {"detailed", detailedPictures},
        {"unfinished", support::unfinishedPictures},
    };
    const engine::DecodeLimits limits{.largest = {2560, 1600}};
    for (const auto& [table, make] : tables) {
        const std::string_view prefix(table);
        const bool asked = wanted.empty() || std::ranges::any_of(wanted, [&](std::string_view name) {
                               return name.starts_with(prefix) && name.substr(prefix.size()).starts_with("/");
                           });
        if (!asked)
            continue;
        for (const auto& [name, bytes] : make()) {
            const std::string full = std::string(table) + "/" + name;
            if (!wanted.empty() && std::ranges::find(wanted, std::string_view(full)) == wanted.end())
                continue;
            int runs = 0;
            bool kept = false;
            const Clock::time_point start = Clock::now();
            do {
                kept = engine::judgeForeign(bytes, limits, limits.largest).has_value();
                ++runs;
            } while (!once && Clock::now() - start < std::chrono::milliseconds(300));
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
            std::printf("%-44s %9zu bytes  %-7s %9.3f ms\n", full.c_str(), bytes.size(), kept ? "kept" : "refused", ms);
        }
    }
}
