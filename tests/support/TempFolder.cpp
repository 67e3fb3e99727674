/*
 * Makes throwaway folders for tests and takes snapshots of folder trees. A snapshot is a sorted
 * map, so two of them compare with a plain ==.
 */
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace support {

namespace fs = std::filesystem;

TempFolder::TempFolder() : path_(fs::temp_directory_path() / "funfair-test-XXXXXX")
{
    // mkdtemp writes the random name over the X's in place and needs them at the end, so the slash
    // can only be added afterwards.
    if (!mkdtemp(path_.data()))
        throw std::system_error(errno, std::generic_category(), path_);
    path_ += '/';
}

TempFolder::~TempFolder()
{
    // A destructor must not throw, so a failed removal is dropped.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, std::string_view bytes) const
{
    const fs::path file = path(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::map<std::string, std::string> entriesUnder(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string& seen = entries[entry.path().lexically_relative(folder)];
        // Looks at the link itself; status() would report its target, and a link to a file would
        // pass for a file.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status))
            seen = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status)) {
            std::ostringstream content;
            content << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            seen = content.str();
        } else
            seen = fs::is_directory(status) ? "folder" : "other";
    }
    return entries;
}

} // namespace support
