#include "engine/platform/Files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string package = "./";
std::string writable = "./";

std::string asFolder(const std::string& path)
{
    std::error_code ignored;
    return (fs::absolute(path, ignored) / "").string();
}

void syncFolder(const fs::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

const std::string& packageFolder()
{
    return package;
}

void setPackageFolder(const std::string& folder)
{
    package = asFolder(folder);
}

const std::string& writableFolder()
{
    return writable;
}

bool setWritableFolder(const std::string& folder)
{
    writable = asFolder(folder);
    return makeFolders(writable);
}

std::string systemPath(const std::string& path)
{
    return path.starts_with('/') ? path : package + path;
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(systemPath(path), error);
}

bool folderExists(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(systemPath(path), error);
}

std::optional<std::string> readFile(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(systemPath(path), error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(systemPath(path), std::ios::binary);
    if (!file.read(bytes.data(), std::ssize(bytes)))
        return std::nullopt;
    return bytes;
}

namespace {

/// An open file, closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

bool makeFolders(const std::string& path)
{
    std::error_code error;
    fs::create_directories(systemPath(path), error);
    return folderExists(path);
}

bool writeFile(const std::string& path, std::string_view bytes)
{
    OutputFile file(path);
    file.write(bytes);
    return file.close();
}

bool replaceFile(const std::string& path, std::string_view bytes)
{
    const std::string draft = path + ".new";
    // Whatever an earlier run left at the draft's name, a link or a pipe among them, goes.
    removeFile(draft);
    OutputFile file(draft, OutputFile::Fresh);
    file.write(bytes);
    file.sync();
    if (!file.close() || !renameFile(draft, path)) {
        removeFile(draft);
        return false;
    }
    // The new name survives a power cut only once its folder is on the disk too.
    syncFolder(fs::path(systemPath(path)).parent_path());
    return true;
}

bool renameFile(const std::string& from, const std::string& to)
{
    return std::rename(systemPath(from).c_str(), systemPath(to).c_str()) == 0;
}

bool removeFile(const std::string& path)
{
    return ::unlink(systemPath(path).c_str()) == 0;
}

namespace {

/// A folder that `Folder::remove` moves aside is named "removed.N".
constexpr std::string_view asideHead = "removed.";
constexpr int asideNames = 1000;
/// A folder may hold anything: one removal looks at no more entries than this, and goes no deeper, and what is left
/// stays aside for a later one.
constexpr int removalEntries = 4096;
constexpr int removalDepth = 32;

/// The names in the folder, at most `most`, through a handle of their own so that no other listing moves them on.
std::vector<std::string> namesIn(int folder, std::size_t most)
{
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return {};
    // The listing owns the handle from here on.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(own), ::closedir);
    if (!listing) {
        ::close(own);
        return {};
    }
    std::vector<std::string> names;
    while (names.size() < most) {
        const dirent* entry = ::readdir(listing.get());
        if (!entry)
            break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

/// What `unlinkat` says of a folder: Linux says EISDIR, others EPERM.
bool isFolderError(int error)
{
    return error == EISDIR || error == EPERM;
}

/// A free name to set something aside under in the folder; empty when there is none.
std::string asideName(int folder)
{
    for (int number = 1; number <= asideNames; ++number) {
        std::string aside = std::string(asideHead) + std::to_string(number);
        struct stat status {};
        if (::fstatat(folder, aside.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            return aside;
    }
    return {};
}

/// Empties the folder at the name in `parent` and removes it, looking at no more than `budget` entries. A folder
/// deeper than the bound is set aside in `top`, where a later removal goes on with it.
bool removeTree(int top, int parent, const std::string& name, int& budget, int depth)
{
    const Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0)
        return ::unlinkat(parent, name.c_str(), 0) == 0 || errno == ENOENT;
    for (const std::string& inner : namesIn(folder.get(), static_cast<std::size_t>(std::max(budget, 0)))) {
        --budget;
        if (::unlinkat(folder.get(), inner.c_str(), 0) == 0 || !isFolderError(errno))
            continue;
        if (depth > 0 && budget > 0)
            removeTree(top, folder.get(), inner, budget, depth - 1);
        else if (const std::string aside = asideName(top); depth == 0 && !aside.empty())
            ::renameat(folder.get(), inner.c_str(), top, aside.c_str());
    }
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

/// A plain file that has no other name, which could lie outside the folder.
bool isSinglePlainFile(const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

} // namespace

Folder::Folder(const std::string& path)
    : descriptor_(::open(systemPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

Folder::~Folder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

Folder::Folder(Folder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

Folder& Folder::operator=(Folder&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

Folder Folder::inner(std::string_view name, Planted planted) const
{
    const std::string entry(name);
    const auto open = [&] {
        return ::openat(descriptor_, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    };
    const auto make = [&] {
        ::mkdirat(descriptor_, entry.c_str(), 0777);
        return open();
    };
    int folder = open();
    if (folder < 0 && errno == ENOENT)
        folder = make();
    // A link says ELOOP, a file or a pipe ENOTDIR; removing either leaves what a link points to as it is.
    else if (folder < 0 && (errno == ELOOP || errno == ENOTDIR) && planted == Replace &&
             ::unlinkat(descriptor_, entry.c_str(), 0) == 0)
        folder = make();
    return Folder(folder);
}

std::vector<std::string> Folder::names() const
{
    return namesIn(descriptor_, std::numeric_limits<std::size_t>::max());
}

PlainFile Folder::read(std::string_view name, std::size_t mostBytes) const
{
    const std::string entry(name);
    const auto fits = [mostBytes](const struct stat& status) {
        return isSinglePlainFile(status) && static_cast<std::uintmax_t>(status.st_size) <= mostBytes;
    };
    // Looked at before it is opened, so that nothing but a plain file is ever opened, not even a device.
    struct stat status {};
    if (::fstatat(descriptor_, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    if (!fits(status))
        return {PlainFile::Refused};
    const Descriptor file(::openat(descriptor_, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return {errno == ELOOP ? PlainFile::Refused : PlainFile::Absent};
    // Something else may have been put at the name meanwhile.
    if (::fstat(file.get(), &status) != 0)
        return {};
    if (!fits(status))
        return {PlainFile::Refused};
    // A file that grows meanwhile is read no further than it was.
    PlainFile plain{PlainFile::Read, std::string(static_cast<std::size_t>(status.st_size), '\0')};
    std::size_t done = 0;
    while (done < plain.bytes.size()) {
        const ssize_t got = ::read(file.get(), plain.bytes.data() + done, plain.bytes.size() - done);
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR)
            return {};
        done += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    plain.bytes.resize(done);
    return plain;
}

bool Folder::holdsPlainFile(std::string_view name) const
{
    struct stat status {};
    return ::fstatat(descriptor_, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           isSinglePlainFile(status) && status.st_size > 0;
}

bool Folder::replace(std::string_view name, std::string_view bytes) const
{
    const std::string target(name);
    const std::string draft = target + ".new";
    // Whatever an earlier run left at the draft's name, a link, a pipe or a folder among them, goes.
    remove(draft);
    OutputFile file(::openat(descriptor_, draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    file.write(bytes);
    file.sync();
    const auto rename = [&] { return ::renameat(descriptor_, draft.c_str(), descriptor_, target.c_str()) == 0; };
    // A file takes the place of a link or a pipe, but not of a folder, which goes first.
    const auto renamed = [&] {
        return rename() || ((errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) && remove(target) && rename());
    };
    if (!file.close() || !renamed()) {
        ::unlinkat(descriptor_, draft.c_str(), 0);
        return false;
    }
    // The new name survives a power cut only once the folder is on the disk too.
    ::fsync(descriptor_);
    return true;
}

bool Folder::remove(std::string_view name) const
{
    const std::string entry(name);
    if (::unlinkat(descriptor_, entry.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    if (!isFolderError(errno))
        return false;
    int budget = removalEntries;
    if (isSetAside(name))
        return removeTree(descriptor_, descriptor_, entry, budget, removalDepth);
    // Out of the name's way at once, however much it holds.
    if (const std::string aside = asideName(descriptor_);
        !aside.empty() && ::renameat(descriptor_, entry.c_str(), descriptor_, aside.c_str()) == 0) {
        removeTree(descriptor_, descriptor_, aside, budget, removalDepth);
        return true;
    }
    return removeTree(descriptor_, descriptor_, entry, budget, removalDepth);
}

bool Folder::isSetAside(std::string_view name)
{
    return name.starts_with(asideHead);
}

OutputFile::OutputFile(const std::string& path, Opening opening)
    : descriptor_(::open(systemPath(path).c_str(),
                         O_WRONLY | O_CREAT | O_CLOEXEC | (opening == Fresh ? O_EXCL | O_NOFOLLOW : O_TRUNC), 0666)),
      good_(descriptor_ >= 0)
{
}

OutputFile::~OutputFile()
{
    close();
}

bool OutputFile::write(std::string_view bytes)
{
    while (good_ && !bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(written);
        else
            good_ = written < 0 && errno == EINTR;
    }
    return good_;
}

void OutputFile::sync()
{
    good_ = good_ && ::fsync(descriptor_) == 0;
}

bool OutputFile::close()
{
    if (descriptor_ >= 0 && ::close(std::exchange(descriptor_, -1)) != 0)
        good_ = false;
    return good_;
}

} // namespace engine
