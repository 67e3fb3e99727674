/*
 * Runs the packing steps over one Build and writes the package last, so an exception in a step
 * keeps writePackage() from being called. The exit code is 2 for wrong arguments and 1 for an
 * error.
 */
#include "tools/Steps.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace packer;
    if (argc != 4) {
        std::cerr << "usage: packer SOURCE_FOLDER CACHE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const Path source = argv[1];
        Build build{.assets = source / "assets", .tools = source / "tools", .cache = Cache(argv[2])};
        packPictures(build);
        packFigures(build);
        packModels(build);
        packSounds(build);
        packFonts(build);
        writePackage(build, argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
