// Writes a folder of the tour's promotion pictures, each of which a lying server might send in place of the real one,
// and every one of which the game must refuse.

#include "engine/platform/Files.h"
#include "tests/support/HostilePictures.h"

#include <array>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_hostile_promotion OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    constexpr std::array units{"exit_ads_id", "exit_ads_en", "icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4"};
    const std::vector<support::CraftedPicture> pictures = support::hostilePictures();
    const std::string folder = std::string(argv[1]) + "/";
    if (!engine::makeFolders(folder))
        return 1;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const support::CraftedPicture& picture = pictures[i % pictures.size()];
        if (!engine::writeFile(folder + units[i] + ".png", picture.bytes)) {
            std::fprintf(stderr, "cannot write %s for %s\n", picture.name.c_str(), units[i]);
            return 1;
        }
        std::printf("%s: %s\n", units[i], picture.name.c_str());
    }
}
