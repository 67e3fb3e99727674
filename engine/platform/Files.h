#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// What `Folder::read` found at a name.
struct PlainFile {
    enum Outcome {
        /// Missing, or unreadable.
        Absent,
        /// A link, a pipe, a folder or anything else that is no plain file, one with other names too (a hard link), or
        /// one that is too large: unread.
        Refused,
        Read,
    } outcome = Absent;
    std::string bytes{};
};

/// A folder that the game keeps files in, opened once, in which every file is read, written, renamed and deleted by
/// the folder's handle and never through a link. Whatever something outside the game leaves in it, or puts in its
/// place, then takes the game nowhere else: a link is never followed, a pipe never waited on, and nothing left at a
/// name keeps a file from being stored there. Any thread may use it.
class Folder {
public:
    /// What is done with something that is no folder at the name of one.
    enum Planted {
        /// The folder stays closed.
        Refuse,
        /// It is removed (a link, not what it points to), and the folder is made afresh.
        Replace,
    };

    /// A closed folder.
    Folder() = default;
    /// The folder at the path, as the host named it: a link there is followed.
    explicit Folder(const std::string& path);
    ~Folder();
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;

    /// The folder of that name inside this one, made when it is missing; closed when what is at the name is no folder
    /// and `planted` refuses it, a link to a folder included.
    Folder inner(std::string_view name, Planted planted = Refuse) const;
    bool isOpen() const { return descriptor_ >= 0; }

    /// The names of what the folder holds.
    std::vector<std::string> names() const;
    /// The file, when it is a plain one of a single name and at most `mostBytes`.
    PlainFile read(std::string_view name, std::size_t mostBytes) const;
    /// Whether a plain file of a single name and at least a byte is there.
    bool holdsPlainFile(std::string_view name) const;
    /// Like `replaceFile`: whatever happens meanwhile, the disk holds the old file or the new one, whole. The new one
    /// is written under the name with ".new" added, made afresh, synced and renamed, and then the folder is synced.
    /// Whatever is left at either name, a folder included, goes first.
    bool replace(std::string_view name, std::string_view bytes) const;
    /// Removes whatever is at the name; a folder with what it holds, by handle, following no link inside it. A folder
    /// is first moved aside, so that the name is free at once whatever it holds, and what it holds past a bound of
    /// entries and levels is left aside, to be removed when a later run gives `remove` that name. True when the name is
    /// free.
    bool remove(std::string_view name) const;
    /// Whether the name is one that `remove` sets folders aside under.
    static bool isSetAside(std::string_view name);

private:
    explicit Folder(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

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
    friend class Folder;
    /// Takes an open file over.
    explicit OutputFile(int descriptor) : descriptor_(descriptor), good_(descriptor >= 0) {}

    int descriptor_;
    bool good_;
};

} // namespace engine
