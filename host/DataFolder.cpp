#include "host/DataFolder.h"

#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fair {
namespace {

namespace fs = std::filesystem;

/// Empty unless the variable holds an absolute path.
fs::path pathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

std::string makeDataFolder()
{
    fs::path base = pathIn("XDG_DATA_HOME");
    if (base.empty() && !pathIn("HOME").empty())
        base = pathIn("HOME") / ".local/share";
    if (base.empty())
        throw std::runtime_error("there is no place to keep progress: set HOME or XDG_DATA_HOME");

    const fs::path folder = base / "quenlos-fun-fair";
    if (!engine::makeFolders(folder))
        throw std::runtime_error("the folder " + folder.string() + " cannot be created");
    return folder;
}

} // namespace

DataFolder::DataFolder() : path_(makeDataFolder()), descriptor_(open(path_.c_str(), O_RDONLY | O_CLOEXEC))
{
    // The lock ends with the process, however that ends. On a file system without locks the game runs unguarded.
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor_);
        throw std::runtime_error("the game is running already");
    }
}

DataFolder::~DataFolder()
{
    close(descriptor_);
}

} // namespace fair
