#include "Settings.h"
#include "tools/Steps.h"

namespace packer {
namespace {

/// The game looks for the marker in the archive's first 20,000 bytes.
constexpr std::size_t markerOffset = 4321;
constexpr std::size_t versionLength = 8;
constexpr std::size_t maxArchiveBytes = 39'000'000;

/// Runs zip in `folder`. Entries are stored as they are: pictures and sounds are compressed already.
Bytes zip(const Path& folder, const std::vector<std::string>& arguments)
{
    const ScratchFolder scratch;
    const Path archive = scratch.path() / "archive.zip";
    std::vector<std::string> command{"zip", "-q", "-0", "-X", "-D", archive};
    command.insert(command.end(), arguments.begin(), arguments.end());
    runProgram(command, folder);
    return readFile(archive);
}

Bytes resourceArchive(const Path& folder)
{
    Bytes archive =
        zip(folder, {"-r", "-P", std::string(settings::passwordHead) + settings::passwordTail, "Resources"});
    if (archive.size() > maxArchiveBytes)
        throw Error("the resource archive", "with the splash's files, the package would pass 40 MB");
    // The game removes the first marker that it finds, so ours goes in front of any chance likeness.
    const std::size_t offset = std::min({markerOffset, archive.size(), archive.find(settings::archiveMarker)});
    return archive.insert(offset, settings::archiveMarker);
}

/// The game's key is the second entry's first 3 bytes followed by the first entry's first 100.
Bytes keyArchive()
{
    const std::string_view key = settings::keyMaterial;
    const ScratchFolder scratch;
    writeFile(scratch.path() / "a.dat", key.substr(3));
    writeFile(scratch.path() / "b.dat", key.substr(0, 3));
    return zip(scratch.path(), {"a.dat", "b.dat"});
}

} // namespace

void writePackage(Build& build, const Path& folder)
{
    build.resources.writeTo(folder / "Resources");

    const Bytes keys = keyArchive();
    const std::string source = "the packer";
    build.package.add("internal/data/tolmi.app", resourceArchive(folder), source);
    build.package.add("internal/data/log_xs.bdc", settings::passwordTail, source);
    build.package.add("internal/data/aadt.tolmi", keys.substr(0, keys.size() / 2), source);
    build.package.add("internal/data/abdt.tolmi", keys.substr(keys.size() / 2), source);
    // A changed version has the game unpack again, so it changes with the resources.
    const std::string resourcesMark = build.resources.hash().text().substr(0, versionLength);
    build.package.add("version", std::string(settings::release) + "-" + resourcesMark, source);
    build.package.writeTo(folder / "package");
}

} // namespace packer
