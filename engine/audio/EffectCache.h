#pragma once

#include <list>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

/// Decoded effects within a budget of memory: the one unused for longest goes first. Needs an open device.
class EffectCache {
public:
    /// Whoever plays a sound holds it, so that the cache can let go at any time.
    using Sound = std::shared_ptr<Mix_Chunk>;

    explicit EffectCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    /// Decodes the file unless it is held already; null, with a log line, when it is missing or damaged.
    Sound get(const std::string& path);
    void drop(const std::string& path);
    std::size_t bytes() const;

private:
    struct Entry {
        std::string path;
        Sound sound;
    };

    std::size_t budget_;
    std::list<Entry> entries_; ///< last used first
};

} // namespace engine
