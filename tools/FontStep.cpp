/*
 * Reads a table of target, name and file, and adds each file's content to the tree its target
 * picks.
 */
#include "tools/Steps.h"

namespace packer {

void packFonts(Build& build)
{
    const Path table = build.assets / "fonts.txt";
    for (const auto& row : readTable(table)) {
        // readTable drops empty rows, so back() exists.
        if (row.size() != 3 || (row[0] != "resources" && row[0] != "app"))
            throw Error(table, "the line of \"" + row.back() + "\" is not: resources|app name file");
        (row[0] == "app" ? build.package : build.resources).add(row[1], readFile(row[2]), table);
    }
}

} // namespace packer
