#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

using Path = std::filesystem::path;
using Bytes = std::string;

/// A mistake that stops the build; `place` is the source file, with its line where that is known.
struct Error : std::runtime_error {
    Error(const std::string& place, const std::string& what) : std::runtime_error(place + ": " + what) {}
};

Bytes readFile(const Path& file);
/// Makes the folders on the way. A reader sees the old content or the new, never a part.
void writeFile(const Path& file, std::string_view content);
/// The files in a folder and below with this extension (any, when empty), sorted. A missing folder has none.
std::vector<Path> filesIn(const Path& folder, const std::string& extension = {});
/// The words of each line of a text file, without "#" comments and empty lines.
std::vector<std::vector<std::string>> readTable(const Path& file);
/// The pieces of a text between its separators.
std::vector<std::string> split(const std::string& text, char separator);

/// Runs a program found on the PATH, without a shell, and returns its output. Throws with its complaints when it fails.
Bytes runProgram(const std::vector<std::string>& arguments, const Path& workingFolder = ".");

/// An empty temporary folder that is removed with its owner.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const Path& path() const { return path_; }

private:
    Path path_;
};

} // namespace packer
