#pragma once

#include <string>

namespace fair {

/// The player's folder under XDG_DATA_HOME, held by one game at a time: two would overwrite each other's stars.
class DataFolder {
public:
    /// Throws `std::runtime_error` when the folder cannot be made, or another game holds it.
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    int descriptor_;
};

} // namespace fair
