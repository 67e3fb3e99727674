#pragma once

#include <string>
#include <string_view>

namespace support {

/// A fresh folder that is removed, with all that is in it, when this goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The full path of `name`; without one, that of the folder, ending with a slash.
    std::string path(const std::string& name = {}) const { return path_ + name; }
    /// Creates a file and the folders above it, and gives its full path.
    std::string write(const std::string& name, std::string_view bytes) const;

private:
    std::string path_;
};

} // namespace support
