#include "engine/platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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
    OutputFile file(draft);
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

OutputFile::OutputFile(const std::string& path)
    : descriptor_(::open(systemPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)),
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
