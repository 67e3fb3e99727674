// Writes a folder of the tour's promotion pictures in layouts that other programs write, each at the largest size
// that its unit keeps: the exit pictures a tablet's full screen, the icons the room of the side panel. The game must
// keep every one.

#include "engine/platform/Files.h"
#include "tests/support/PictureLayouts.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_ordinary_promotion OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    if (!engine::makeFolders(folder))
        return 1;
    const struct {
        const char* unit;
        int width;
        int height;
        const char* layout;
    } pictures[] = {
        // The layouts whose decoding keeps the most, as the largest pictures.
        {"exit_ads_id", 2560, 1600, "progressive-444.jpg"},
        {"exit_ads_en", 2560, 1600, "progressive-inks.jpg"},
        {"icon_ads1", 130, 147, "16-bit.png"},
        {"icon_ads2", 130, 147, "palette.png"},
        {"icon_ads3", 130, 147, "interlaced.png"},
        {"icon_ads4", 130, 147, "arithmetic.jpg"},
    };
    for (const auto& [unit, width, height, layout] : pictures) {
        const std::vector<support::CraftedPicture> files = support::ordinaryPictures(width, height);
        const auto file = std::ranges::find(files, layout, &support::CraftedPicture::name);
        if (file == files.end() || !engine::writeFile(folder + unit + ".png", file->bytes)) {
            std::fprintf(stderr, "cannot write %s for %s\n", layout, unit);
            return 1;
        }
        std::printf("%s: %s, %d x %d\n", unit, layout, width, height);
    }
}
