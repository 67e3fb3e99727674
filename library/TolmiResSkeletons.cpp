/*
 * Reads skeletons from a .json and an .atlas file under the root, and keeps preloaded ones in a
 * pool under their normalised names. A skeleton gets its data from the pool when the name is
 * there; otherwise the files are read for it alone and the pool stays as it is. Unloading drops
 * the pool's pointer and then the entry. `respath` has to be set before a file is read.
 */
#include "library/TolmiRes.h"

#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace fair {
namespace {

using Entry = TolmiRes::preloadedSkeletonData;
using SharedData = std::shared_ptr<const SkeletonData>;

std::string inFolder(const std::string& name)
{
    return name.starts_with("spine/") ? name : "spine/" + name;
}

/// With the folder and without an extension.
std::string normalised(const std::string& name)
{
    const std::string path = inFolder(name);
    // "hero", "hero.json" and "spine/hero.atlas" all become "spine/hero".
    for (const std::string_view extension : {".json", ".atlas"})
        if (path.ends_with(extension))
            return path.substr(0, path.size() - extension.size());
    return path;
}

SharedData readFiles(const std::string& name, const std::string& atlas, float scale)
{
    return SkeletonData::load(TolmiRes::respath + normalised(name) + ".json",
                              TolmiRes::respath + normalised(atlas == TolmiRes::sameAsData ? name : atlas) + ".atlas",
                              scale);
}

void unloadEntry(std::vector<Entry>::iterator entry)
{
    if (entry == TolmiRes::preloadPool.end())
        return;
    TolmiRes::_unloadSkeletonData(*entry);
    TolmiRes::preloadPool.erase(entry);
}

} // namespace

Skeleton* TolmiRes::createSkeletonByDataName(const std::string& name, float scale, const std::string& atlas)
{
    Skeleton* skeleton = make<Skeleton>();
    initSkeletonByDataName(skeleton, name, scale, atlas);
    if (!getPreloadedSkeletonDataByName(name))
        logLine("Info : TolmiRes::createSkeletonByDataName : %s created without preload",
                (respath + normalised(name)).c_str());
    return skeleton;
}

void TolmiRes::initSkeletonByDataName(Skeleton* skeleton, const std::string& name, float scale,
                                      const std::string& atlas)
{
    const SharedData preloaded = getPreloadedSkeletonDataByName(name);
    // Data from the pool wins, and `scale` and `atlas` then have no effect.
    skeleton->setData(preloaded ? preloaded : readFiles(name, atlas, scale));
}

SharedData TolmiRes::preloadSkeletonData(const std::string& name, const std::string& atlas, float scale)
{
    // A name that is preloaded twice gets two entries, and lookups find the first, so a new scale
    // shows only once the older entry is unloaded.
    preloadPool.push_back({normalised(name), readFiles(name, atlas, scale)});
    return preloadPool.back().data;
}

SharedData TolmiRes::preloadSkeletonData(const std::string& name, float scale)
{
    return preloadSkeletonData(name, name, scale);
}

SharedData TolmiRes::getPreloadedSkeletonDataByName(const std::string& name)
{
    const auto entry = std::ranges::find(preloadPool, normalised(name), &Entry::name);
    return entry == preloadPool.end() ? nullptr : entry->data;
}

void TolmiRes::unloadSkeletonDataByName(const std::string& name)
{
    unloadEntry(std::ranges::find(preloadPool, inFolder(name), &Entry::name));
}

void TolmiRes::unloadSkeletonData(const SharedData& data)
{
    // Compares pointers, not contents, so it has to be the very data that the pool handed out.
    unloadEntry(std::ranges::find(preloadPool, data, &Entry::data));
}

void TolmiRes::unloadAllSkeletonData()
{
    while (!preloadPool.empty())
        unloadEntry(preloadPool.begin());
}

void TolmiRes::_unloadSkeletonData(Entry& entry)
{
    entry.data.reset();
}

} // namespace fair
