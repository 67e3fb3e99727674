#pragma once

#include "tools/base/Cache.h"
#include "tools/base/Jobs.h"

#include <map>
#include <mutex>

namespace packer {

/// A set of finished files by their relative names. Jobs may add to it at the same time.
class FileTree {
public:
    /// `source` is named when the name is taken already or leads out of the tree.
    void add(const std::string& name, Bytes content, const std::string& source);
    /// Makes the folder hold these files and no others, leaving alone those that are right already.
    void writeTo(const Path& folder) const;
    /// Changes with any name or content.
    Key hash() const;

private:
    struct File {
        Bytes content;
        std::string source;
    };

    std::mutex mutex_;
    std::map<std::string, File> files_;
};

/// One run of the packer: what its steps read, and where they put what they make.
struct Build {
    Path assets;
    Path tools; ///< the packer's own sources
    Cache cache;
    FileTree resources{}; ///< the archive's content, named from the resource root
    FileTree package{};   ///< files of the app package itself

    /// The start of a step's keys: the hash of its code in tools/`folder`, so that changed code makes its results anew.
    Key codeKey(const std::string& folder) const;
};

} // namespace packer
