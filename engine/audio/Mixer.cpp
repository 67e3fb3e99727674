/*
 * Plays effects and music through SDL_mixer and runs the finished mix through the limiter. Volumes
 * are set to a quarter of what is asked, and the limiter raises the sum again on the device's
 * thread. An effect holds one channel, and its entry in `streams_` keeps the sound alive until it
 * is stopped, found ended or its channel is reused. Music is decoded from `musicFile_` as it
 * plays, so that buffer must outlive `music_`.
 */
#include "engine/audio/Mixer.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int sampleRate = 44100;
constexpr int stereo = 2;
constexpr int bufferFrames = 1024;
constexpr int forever = -1;

// With SDL_mixer's maximum of 128, full volume gives 32 and half gives 16; anything outside 0 to 1
// is clamped first.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME / Limiter::headroom));
}

void limit(void* limiter, Uint8* mix, int bytes)
{
    static_cast<Limiter*>(limiter)->process({reinterpret_cast<std::int16_t*>(mix), bytes / sizeof(std::int16_t)});
}

// With all of 8 channels busy, this allocates a ninth and returns its index, 8.
int freeChannel()
{
    const int idle = Mix_GroupAvailable(-1);
    return idle >= 0 ? idle : Mix_AllocateChannels(Mix_AllocateChannels(-1) + 1) - 1;
}

} // namespace

std::unique_ptr<Mixer> Mixer::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // No format changes allowed: the sounds are stored at this rate, so loading one never resamples.
        if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, stereo, bufferFrames, nullptr, 0) == 0)
            return std::unique_ptr<Mixer>(new Mixer);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    logLine("No sound device, playing silently: %s", SDL_GetError());
    return nullptr;
}

Mixer::Device::~Device()
{
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mixer::Mixer()
{
    Mix_SetPostMix(limit, &limiter_);
}

// The device runs until `device_` is destroyed, after the other members, so it must let go of the
// sounds and the limiter first.
Mixer::~Mixer()
{
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
}

bool Mixer::startEffect(EffectId id, const std::string& path, bool loop, float gain)
{
    auto sound = cache_.get(path);
    if (!sound)
        return false;

    // The channel's last effect may have ended this very moment, and must not answer for the new one.
    const int channel = freeChannel();
    std::erase_if(streams_, [channel](const auto& entry) { return entry.second.channel == channel; });

    Mix_Volume(channel, mixerVolume(gain));
    // This counts repeats, so 0 plays once; Mix_PlayMusic counts plays and gets 1.
    if (Mix_PlayChannel(channel, sound.get(), loop ? forever : 0) < 0)
        return false;
    streams_.emplace(id, Stream{channel, std::move(sound)});
    return true;
}

void Mixer::stopEffect(EffectId id)
{
    // The extracted entry owns the sound until the channel has halted.
    if (const auto stream = streams_.extract(id))
        Mix_HaltChannel(stream.mapped().channel);
}

void Mixer::setEffectPaused(EffectId id, bool paused)
{
    if (const auto stream = streams_.find(id); stream != streams_.end())
        (paused ? Mix_Pause : Mix_Resume)(stream->second.channel);
}

void Mixer::releaseEndedEffects()
{
    std::erase_if(streams_, [](const auto& entry) { return !Mix_Playing(entry.second.channel); });
}

bool Mixer::startMusic(const std::string& path, bool loop)
{
    // The old music reads from the buffer that is replaced next, so it must be freed first.
    stopMusic();
    musicFile_ = readFile(path).value_or("");
    music_.reset(Mix_LoadMUS_RW(SDL_RWFromConstMem(musicFile_.data(), static_cast<int>(musicFile_.size())), SDL_TRUE));
    if (music_ && Mix_PlayMusic(music_.get(), loop ? forever : 1) == 0)
        return true;
    logMissing("sound", path);
    return false;
}

void Mixer::stopMusic()
{
    music_.reset();
}

void Mixer::setMusicPaused(bool paused)
{
    (paused ? Mix_PauseMusic : Mix_ResumeMusic)();
}

void Mixer::setMusicVolume(float volume)
{
    Mix_VolumeMusic(mixerVolume(volume));
}

bool Mixer::hasMusic() const
{
    return Mix_PlayingMusic() != 0;
}

} // namespace engine
