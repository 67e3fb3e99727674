/*
 * Reads and writes whole files, lists folders, splits text and runs programs. Errors of GLib calls
 * are caught in a Failure and thrown on as Error. Running a program builds on the rest: its output
 * goes to files in a scratch folder, which are read back before that folder is removed.
 */
#include "tools/base/Files.h"

#include "tools/base/Owned.h"

#include <gio/gio.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace packer {
namespace {

/// Receives the error of one GLib call.
struct Failure {
    GError* error = nullptr;

    // This also runs while the exception of throwAt leaves the scope; Error has copied the message
    // by then.
    ~Failure() { g_clear_error(&error); }
    void throwAt(const std::string& place) const
    {
        if (error)
            throw Error(place, error->message);
    }
};

} // namespace

Bytes readFile(const Path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    Bytes content(error ? 0 : size, '\0');
    // A file that shrank after its size was taken fails here too, as fewer bytes arrive.
    if (error || !stream.read(content.data(), std::ssize(content)))
        throw Error(file, "cannot be read");
    return content;
}

void writeFile(const Path& file, std::string_view content)
{
    // A bare name such as "a.dat" has no parent path; absolute() gives it one.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    Failure failure;
    // The content goes to a temporary file that is renamed into place. A file that is new isn't
    // synced first, so a power cut can leave it empty, which Cache::has allows for.
    g_file_set_contents_full(file.c_str(), content.data(), std::ssize(content),
                             GFileSetContentsFlags(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_ONLY_EXISTING),
                             0666, &failure.error);
    failure.throwAt(file);
}

std::vector<Path> filesIn(const Path& folder, const std::string& extension)
{
    std::vector<Path> files;
    if (is_directory(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
                files.push_back(entry.path());
    // Directory order is unspecified, and Build::codeKey needs the same order each time.
    std::ranges::sort(files);
    return files;
}

std::vector<std::vector<std::string>> readTable(const Path& file)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream text(readFile(file));
    for (std::string line; std::getline(text, line);) {
        // Without a "#", find gives npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> row{std::istream_iterator<std::string>(words), {}};
        if (!row.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    // "a,,b" split at "," gives "a", "" and "b", but "a," gives just "a".
    for (std::string piece; std::getline(stream, piece, separator);)
        pieces.push_back(piece);
    return pieces;
}

Bytes runProgram(const std::vector<std::string>& arguments, const Path& workingFolder)
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    const ScratchFolder scratch;
    const Path output = scratch.path() / "output";
    const Path complaints = scratch.path() / "complaints";
    const Owned<GSubprocessLauncher, g_object_unref> launcher(g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE));
    g_subprocess_launcher_set_cwd(launcher.get(), workingFolder.c_str());
    g_subprocess_launcher_set_stdout_file_path(launcher.get(), output.c_str());
    g_subprocess_launcher_set_stderr_file_path(launcher.get(), complaints.c_str());

    Failure failure;
    const Owned<GSubprocess, g_object_unref> process(
        g_subprocess_launcher_spawnv(launcher.get(), argv.data(), &failure.error));
    // When the start fails, process is null, so this must come before the wait.
    failure.throwAt(arguments.front());
    // This is false for a non-zero exit status or a signal as well.
    if (!g_subprocess_wait_check(process.get(), nullptr, nullptr))
        throw Error(arguments.front(), "failed: " + readFile(complaints) + readFile(output).substr(0, 500));
    return readFile(output);
}

ScratchFolder::ScratchFolder()
{
    Failure failure;
    const Owned<char, g_free> name(g_dir_make_tmp("funfair-XXXXXX", &failure.error));
    failure.throwAt("temporary folder");
    path_ = name.get();
}

ScratchFolder::~ScratchFolder()
{
    // An exception leaving a destructor would end the program, so errors are dropped.
    std::error_code ignored;
    remove_all(path_, ignored);
}

} // namespace packer
