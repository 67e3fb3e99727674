// Writes two folders of the tour's promotion pictures, each of which a lying server might send in place of the real
// one, and every one of which the game must refuse: the first of files that claim more than they hold, the second of
// files that cost far more than their pixels to a decoder that reads all they carry or works through all their scans,
// or are damaged.

#include "engine/platform/Files.h"
#include "tests/support/HostilePictures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::array units{"exit_ads_id", "exit_ads_en", "icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4"};

/// Writes the pictures of those names, in the order of the units.
bool writeFolder(const std::string& folder, const std::vector<support::CraftedPicture>& pictures,
                 const std::array<const char*, units.size()>& names)
{
    if (!engine::makeFolders(folder + "/"))
        return false;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto picture = std::ranges::find(pictures, names[i], &support::CraftedPicture::name);
        if (picture == pictures.end() || !engine::writeFile(folder + "/" + units[i] + ".png", picture->bytes)) {
            std::fprintf(stderr, "cannot write %s for %s\n", names[i], units[i]);
            return false;
        }
        std::printf("%s: %s\n", units[i], names[i]);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: write_hostile_promotion OUTPUT_FOLDER COSTLY_OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    // The JPEGs closed early and of refined scans are as large as a tablet's screen, as only an exit picture may be.
    std::vector<support::CraftedPicture> costly = support::costlyPictures();
    std::ranges::move(support::laboriousPictures(), std::back_inserter(costly));
    return writeFolder(argv[1], support::hostilePictures(),
                       {"hidden-frame.jpg", "large-frame.jpg", "wide-frame.jpg", "large-header.png", "tall-header.png",
                        "thousands-of-scans.jpg"}) &&
                   writeFolder(argv[2], costly,
                               {"closed-early.jpg", "refined-scans.jpg", "zero-tail.png", "palette-past-entries.png",
                                "unknown-critical-chunk.png", "garbled.jpg"})
               ? 0
               : 1;
}
