#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>

namespace support {

namespace fs = std::filesystem;

TempFolder::TempFolder() : path_(fs::temp_directory_path() / "funfair-test-XXXXXX")
{
    if (!mkdtemp(path_.data()))
        throw std::system_error(errno, std::generic_category(), path_);
    path_ += '/';
}

TempFolder::~TempFolder()
{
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

} // namespace support
