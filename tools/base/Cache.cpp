/*
 * Chains SHA-256 hashes into keys and keeps each result in a file named after its key.
 */
#include "tools/base/Cache.h"

#include "tools/base/Owned.h"

#include <glib.h>

namespace packer {

Key Key::with(std::string_view ingredient) const
{
    // Hashing in the old text makes the order of ingredients count.
    const std::string both = text_ + ":" + std::string(ingredient);
    const Owned<char, g_free> digest(
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(both.data()), both.size()));
    Key key;
    key.text_ = digest.get();
    return key;
}

bool Cache::has(const Key& key) const
{
    // An empty entry is what a power cut leaves of a write.
    std::error_code missing;
    // On failure file_size gives the largest value, so the size alone would pass.
    return file_size(fileOf(key), missing) > 0 && !missing;
}

Bytes Cache::get(const Key& key, const std::function<Bytes()>& make) const
{
    if (has(key))
        return readFile(fileOf(key));
    Bytes result = make();
    writeFile(fileOf(key), result);
    return result;
}

Path Cache::fileOf(const Key& key) const
{
    // A key "ab12..." lies in "ab/ab12...".
    return folder_ / key.text().substr(0, 2) / key.text();
}

} // namespace packer
