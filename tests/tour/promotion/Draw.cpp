// Draws each picture of a sheet into a PNG file of its own, named after its id, at full size, or in proportion as
// large as fits a size given for the start of its id ("icon=130x147"), or stretched to that size exactly when it ends
// with "!" ("exit=2560x400!"), as a server may send a picture of other proportions. The promotion server of the tour
// serves them; they are no part of the game's package.

#include "tools/pictures/Image.h"
#include "tools/pictures/Sheet.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

int main(int argc, char** argv)
{
    using namespace packer;
    if (argc < 4) {
        std::cerr << "usage: draw_promotion SHEET PALETTE OUTPUT_FOLDER [START=WIDTHxHEIGHT...]\n";
        return 2;
    }
    struct Fit {
        int width;
        int height;
        bool exact;
    };
    std::map<std::string, Fit> fits;
    for (int i = 4; i < argc; ++i) {
        const std::string fit = argv[i];
        int width = 0;
        int height = 0;
        const std::size_t equals = fit.find('=');
        if (equals == std::string::npos || std::sscanf(fit.c_str() + equals + 1, "%dx%d", &width, &height) != 2) {
            std::cerr << "not a size: " << fit << '\n';
            return 2;
        }
        fits[fit.substr(0, equals)] = {width, height, fit.ends_with('!')};
    }
    try {
        const Sheet sheet(argv[1], readFile(argv[2]));
        for (const pugi::xml_node picture : sheet.pictures()) {
            const ViewBox box = sheet.boxOf(picture);
            const std::string name = picture.attribute("id").value();
            int width = int(box.width);
            int height = int(box.height);
            for (const auto& [start, fit] : fits) {
                if (!name.starts_with(start))
                    continue;
                const double scale = std::min(fit.width / box.width, fit.height / box.height);
                width = fit.exact ? fit.width : int(box.width * scale);
                height = fit.exact ? fit.height : int(box.height * scale);
            }
            const Image image = Image::fromSvg(sheet.cutOut(picture, box), width, height, name);
            writeFile(Path(argv[3]) / (name + ".png"), image.png());
        }
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
