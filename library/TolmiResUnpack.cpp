// Unpacking the resource archive at first start.

#include "Settings.h"
#include "engine/base/Worker.h"
#include "engine/platform/Files.h"
#include "engine/platform/Zip.h"
#include "library/TolmiRes.h"
#include "library/TolmiUserData.h"

namespace fair {
namespace {

/// Why an unpacking failed, in words for a parent; null for no failure.
using Failure = const char*;
constexpr Failure archiveMissing = "The game's data is missing.";
constexpr Failure archiveDamaged = "The game's data is damaged.";
constexpr Failure cannotWrite = "The game's data cannot be saved. The storage may be full.";
constexpr Failure interrupted = "The game was closed meanwhile.";

constexpr char separators[] = "/\\";

/// The thread that unpacks. It works on the game's own data, so it is stopped and waited for before anything that it
/// uses is destroyed. Made on first use, and so destroyed before the globals of other files.
engine::Worker& worker()
{
    static engine::Worker instance("unpacking");
    return instance;
}

std::string withoutMarker(std::string archive)
{
    constexpr std::string_view marker = settings::archiveMarker;
    constexpr std::size_t lastPosition = 19'999;
    const std::size_t position = std::string_view(archive).substr(0, lastPosition + marker.size()).find(marker);
    archive.erase(position == std::string::npos ? 0 : position, marker.size());
    return archive;
}

bool staysInside(std::string_view name)
{
    if (name.empty() || name.find_first_of(separators) == 0)
        return false;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find_first_of(separators, start), name.size());
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

Failure extractEntry(ZipReader& archive, const std::string& folder, const std::string& password)
{
    const auto name = archive.entryName();
    if (!name || !staysInside(*name))
        return archiveDamaged;
    const std::string path = folder + *name;
    if (!makeFolders(TolmiRes::basename(path)))
        return cannotWrite;
    if (path.ends_with('/'))
        return nullptr;

    OutputFile file(path);
    const bool whole = archive.extract(password, [&](std::string_view piece) { return file.write(piece); });
    // The splash records the unpacking as done for good, so the files have to outlast a power cut too.
    file.sync();
    if (!file.close())
        return cannotWrite;
    return whole ? nullptr : archiveDamaged;
}

Failure extractArchive(const std::string& zipPath, const std::string& password)
{
    const std::size_t separator = zipPath.find_last_of(separators);
    if (separator == std::string::npos)
        return cannotWrite;
    ZipReader archive(zipPath);
    const auto count = archive.entryCount();
    if (!count)
        return archiveDamaged;

    TolmiRes::unzTotal = *count;
    for (int number = 1; number <= *count; ++number) {
        if (engine::jobAbandoned())
            return interrupted;
        TolmiRes::unzProcessed = number;
        if (const Failure failure = extractEntry(archive, zipPath.substr(0, separator + 1), password))
            return failure;
        if (number < *count && !archive.nextEntry())
            return archiveDamaged;
    }
    return nullptr;
}

void clearProgress()
{
    TolmiRes::unzDone = false;
    TolmiRes::unzFailure = nullptr;
    TolmiRes::unzTotal = 0;
    TolmiRes::unzProcessed = 0;
}

} // namespace

void TolmiRes::unzipResources()
{
    stopUnzip();
    respath = TolmiUserData::LoadStringData("resourcespath", "");
    // A root that is gone has moved with the writable folder, which is where the archive goes.
    if (respath.size() < shortestRoot || !folderExists(respath)) {
        respath = writableFolder() + "Resources/";
        TolmiUserData::SaveStringData("resourcespath", respath);
    }

    // Copying the archive out of the package takes a few frames' time, so the worker does that too.
    unzRunning = true;
    worker().post([zipPath = writableFolder() + "dat.zip"] {
        const auto passwordTail = readFile("internal/data/log_xs.bdc");
        auto archive = readFile("internal/data/tolmi.app");
        if (!archive)
            unzFailure = archiveMissing;
        else if (!writeFile(zipPath, withoutMarker(std::move(*archive))))
            unzFailure = cannotWrite;
        else
            unzipFile(zipPath, true, settings::passwordHead + passwordTail.value_or(""));
        unzRunning = false;
    });
}

bool TolmiRes::unzipFile(const std::string& zipPath, bool deleteAfter, const std::string& password)
{
    clearProgress();
    if (const Failure failure = extractArchive(zipPath, password)) {
        unzFailure = failure;
        return false;
    }
    if (deleteAfter)
        removeFile(zipPath);
    unzDone = true;
    return true;
}

void TolmiRes::stopUnzip()
{
    worker().stopAndWait();
    unzRunning = false;
    clearProgress();
}

std::string TolmiRes::getUnzipProgress()
{
    const int processed = unzProcessed;
    const int total = unzTotal;
    return total > 0 && processed == total ? "(done)" : format("(%d/%d)", processed, total);
}

bool TolmiRes::getUnzIsDone()
{
    return unzDone;
}

std::string TolmiRes::getUnzipFailure()
{
    const Failure failure = unzFailure;
    return failure ? failure : "";
}

} // namespace fair
