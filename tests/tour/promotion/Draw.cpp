// Draws each picture of a sheet into a PNG file of its own, named after its id, at full size. The promotion server of
// the tour serves them; they are no part of the game's package.

#include "tools/pictures/Image.h"
#include "tools/pictures/Sheet.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace packer;
    if (argc != 4) {
        std::cerr << "usage: draw_promotion SHEET PALETTE OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const Sheet sheet(argv[1], readFile(argv[2]));
        for (const pugi::xml_node picture : sheet.pictures()) {
            const ViewBox box = sheet.boxOf(picture);
            const std::string name = picture.attribute("id").value();
            const Image image = Image::fromSvg(sheet.cutOut(picture, box), int(box.width), int(box.height), name);
            writeFile(Path(argv[3]) / (name + ".png"), image.png());
        }
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
