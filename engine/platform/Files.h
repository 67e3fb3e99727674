#pragma once

#include <optional>
#include <string>
#include <string_view>

// Files. A relative path lies in the app package. Any thread may use them once the host has set the folders.
namespace engine {

/// The read-only files that the app ships with. Ends with a slash.
const std::string& packageFolder();
void setPackageFolder(const std::string& folder);

/// Where the app keeps what it writes. Ends with a slash.
const std::string& writableFolder();
/// Creates the folder; false when it cannot.
bool setWritableFolder(const std::string& folder);

/// The form of a path that the system's own functions can open.
std::string systemPath(const std::string& path);

/// True for a file, not for a folder.
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
/// The whole content; nothing when the file is missing or cannot be read.
std::optional<std::string> readFile(const std::string& path);

/// A file read only when it is a plain one of at most a given size: a link is not followed, and a pipe is not waited
/// on. For files that something outside the game may have put in its place.
struct PlainFile {
    enum Outcome {
        /// Missing, or unreadable.
        Absent,
        /// A link, a pipe, a folder or anything else that is no plain file, or one that is too large: unread.
        Refused,
        Read,
    } outcome = Absent;
    std::string bytes{};
};
PlainFile readPlainFile(const std::string& path, std::size_t mostBytes);

/// Creates the folder and those above it. True when it is there afterwards.
bool makeFolders(const std::string& path);
/// False unless every byte was written.
bool writeFile(const std::string& path, std::string_view bytes);
/// Like `writeFile`, but whatever happens meanwhile the disk holds the old file or the new one, whole. The new one is
/// written beside it under a name of its own, made afresh, so that nothing left at that name is written through.
bool replaceFile(const std::string& path, std::string_view bytes);
bool renameFile(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);

/// A file that is written piece by piece, in place of any file of that name.
class OutputFile {
public:
    /// `Fresh` makes a new file, and fails where anything is at the path already, a link included.
    enum Opening { Truncate, Fresh };

    explicit OutputFile(const std::string& path, Opening opening = Truncate);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// False from the first failure on, that of opening included.
    bool write(std::string_view bytes);
    /// Waits until what was written is on the disk.
    void sync();
    /// True when nothing failed, from opening to closing.
    bool close();

private:
    int descriptor_;
    bool good_;
};

} // namespace engine
