#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/EffectCache.h"
#include "engine/audio/Limiter.h"

#include <SDL_mixer.h>

namespace engine {

/// The open sound device: the audible half of `Audio`, which decides what plays.
class Mixer {
public:
    /// Null, with a log line, when there is no device.
    static std::unique_ptr<Mixer> open();
    ~Mixer();

    bool startEffect(EffectId id, const std::string& path, bool loop, float gain);
    void stopEffect(EffectId id);
    void setEffectPaused(EffectId id, bool paused);
    /// Forgets the effects that the device has played to their end.
    void releaseEndedEffects();
    bool hasEffect(EffectId id) const { return streams_.contains(id); }
    void preloadEffect(const std::string& path) { cache_.get(path); }
    void unloadEffect(const std::string& path) { cache_.drop(path); }

    bool startMusic(const std::string& path, bool loop);
    void stopMusic();
    void setMusicPaused(bool paused);
    void setMusicVolume(float volume);
    /// Playing or paused.
    bool hasMusic() const;

private:
    /// Closes the device; the first member, so that it outlives the sounds.
    struct Device {
        ~Device();
    };

    struct Stream {
        int channel;
        EffectCache::Sound sound;
    };

    /// About two minutes of decoded sound: several screens' worth.
    static constexpr std::size_t cacheBytes = 24 << 20;

    Mixer();

    Device device_;
    Limiter limiter_; ///< used by the device's thread alone
    EffectCache cache_{cacheBytes};
    std::map<EffectId, Stream> streams_;
    std::string musicFile_; ///< the music is decoded from here as it plays
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music_{nullptr, Mix_FreeMusic};
};

} // namespace engine
