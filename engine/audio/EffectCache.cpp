/*
 * Decodes effects on demand and keeps the latest used in memory. A hit moves to the front of the
 * list, and a new sound that breaks the budget pushes others off the back.
 */
#include "engine/audio/EffectCache.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

EffectCache::Sound decode(const std::string& path)
{
    const std::string file = readFile(path).value_or("");
    // Mix_FreeChunk runs when the last holder lets go, be it the cache or a player.
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_TRUE))
        return {chunk, Mix_FreeChunk};
    logMissing("sound", path);
    return nullptr;
}

} // namespace

EffectCache::Sound EffectCache::get(const std::string& path)
{
    if (const auto held = std::ranges::find(entries_, path, &Entry::path); held != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, held);
        return held->sound;
    }

    Sound sound = decode(path);
    if (sound)
        entries_.push_front({path, sound});
    // A sound larger than the whole budget is dropped as well, yet the caller still gets it
    // through `sound`. An empty list counts 0 bytes, which ends the loop.
    while (bytes() > budget_)
        entries_.pop_back();
    return sound;
}

void EffectCache::drop(const std::string& path)
{
    entries_.remove_if([&](const Entry& entry) { return entry.path == path; });
}

std::size_t EffectCache::bytes() const
{
    std::size_t total = 0;
    for (const Entry& entry : entries_)
        total += entry.sound->alen;
    return total;
}

} // namespace engine
