#pragma once

#include <map>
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

/// Everything under the folder, by its path inside it, as it stands: a file's content, where a link points (never
/// followed), or what else the entry is. Two of them differ wherever anything was written, removed or replaced.
std::map<std::string, std::string> entriesUnder(const std::string& folder);

} // namespace support
