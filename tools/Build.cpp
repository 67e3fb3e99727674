/*
 * Gathers finished files in memory under checked, unique names, then brings a folder on disk in
 * line with them. Adding takes the lock, while writing out and hashing take none, so these must
 * wait until the last job has added its files. A step's code key is chained from the contents of
 * its sources.
 */
#include "tools/Build.h"

#include <libdeflate.h>

#include <algorithm>

namespace packer {

void FileTree::add(const std::string& name, Bytes content, const std::string& source)
{
    const Path path = name;
    // Normalising turns "a/../b" into "b", which differs and is refused; "../b" is normal already
    // and needs the last test.
    if (path.is_absolute() || !path.has_filename() || name != path.lexically_normal().string() || *path.begin() == "..")
        throw Error(source, "\"" + name + "\" is not a file name");

    const std::lock_guard lock(mutex_);
    const auto [file, isNew] = files_.try_emplace(name, File{std::move(content), source});
    if (!isNew)
        throw Error(source, "\"" + name + "\" is made by " + file->second.source + " too");
}

void FileTree::writeTo(const Path& folder) const
{
    for (const Path& file : filesIn(folder))
        if (!files_.contains(file.lexically_relative(folder)))
            remove(file);
    for (const auto& [name, file] : files_)
        if (!exists(folder / name) || readFile(folder / name) != file.content)
            writeFile(folder / name, file.content);
}

Key FileTree::hash() const
{
    // Checksums stand in for the contents: they are many times quicker than the hash.
    std::string listing;
    // The map sorts by name, so the order of adding doesn't change the hash.
    for (const auto& [name, file] : files_)
        listing += name + " " + std::to_string(file.content.size()) + " " +
                   std::to_string(libdeflate_crc32(0, file.content.data(), file.content.size())) + "\n";
    return Key().with(listing);
}

Key Build::codeKey(const std::string& folder) const
{
    Key key = Key().with(folder);
    for (const Path& file : filesIn(tools / folder))
        key = key.with(readFile(file));
    return key;
}

} // namespace packer
