#include "engine/platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

PlainFile readPlainFile(const std::string& path, std::size_t mostBytes)
{
    const Descriptor file(::open(systemPath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return {errno == ELOOP ? PlainFile::Refused : PlainFile::Absent};
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {};
    if (!S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > mostBytes)
        return {PlainFile::Refused};

    // A file that grows meanwhile is read no further than it was.
    PlainFile read{PlainFile::Read, std::string(static_cast<std::size_t>(status.st_size), '\0')};
    std::size_t done = 0;
    while (done < read.bytes.size()) {
        const ssize_t got = ::read(file.get(), read.bytes.data() + done, read.bytes.size() - done);
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR)
            return {};
        done += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    read.bytes.resize(done);
    return read;
}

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
