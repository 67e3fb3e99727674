/*
 * Keeps a record of each sound under way and passes every change on to the mixer when a device is
 * open. The records carry the game's own clock, which decides when a sound ends if there is no
 * mixer; otherwise the mixer decides. Starting a sound needs its length first, so lengthOf() also
 * weeds out files that cannot be played. advance() has to be called regularly for ended sounds to
 * leave the records.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/OggLength.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"

#include <algorithm>

namespace engine {

namespace {

bool hasRunOut(const PlayingSound& sound)
{
    return !sound.loops && sound.elapsed >= sound.length;
}

} // namespace

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::openDevice()
{
    if (!mixer_) {
        mixer_ = Mixer::open();
        // Hands a volume chosen while there was no device to the new mixer. If opening failed,
        // this just stores the same value again.
        setMusicVolume(musicVolume_);
    }
    return mixer_ != nullptr;
}

// lastId_ is left as it is, so an id kept from before the close does not match an effect started
// later.
void Audio::close()
{
    mixer_.reset();
    effects_.clear();
    music_.reset();
    lengths_.clear();
    maxStreams_ = defaultStreams;
    musicVolume_ = 1;
}

void Audio::advance(float seconds)
{
    for (PlayingSound& effect : effects_) {
        if (!effect.paused)
            effect.elapsed += seconds;
    }
    dropEndedEffects();

    if (isMusicPlaying()) {
        music_->elapsed += seconds;
        // Music on a device ends when the mixer no longer has it, whatever elapsed says.
        if (mixer_ ? !mixer_->hasMusic() : hasRunOut(*music_))
            stopMusic();
    }
}

void Audio::dropEndedEffects()
{
    // A device keeps its own time, which runs ahead of the game's on a slow machine.
    if (mixer_)
        mixer_->releaseEndedEffects();
    std::erase_if(effects_, [this](const PlayingSound& effect) {
        return mixer_ ? !mixer_->hasEffect(effect.id) : hasRunOut(effect);
    });
}

bool Audio::makeRoomForEffect()
{
    dropEndedEffects();
    // Loops because setMaxStreams() may have lowered the limit: with 5 effects and a limit of 3,
    // three have to go before a new one fits.
    while (std::ssize(effects_) >= maxStreams_) {
        // New effects are added at the back, so the first that does not loop is also the oldest
        // such one.
        const auto oldest = std::ranges::find(effects_, false, &PlayingSound::loops);
        if (oldest == effects_.end())
            return false;
        stopEffect(oldest->id);
    }
    return true;
}

EffectId Audio::playEffect(const std::string& path, bool loop, float gain)
{
    const auto length = lengthOf(path);
    // The length comes first, so a file that cannot be played does not cost another effect its
    // stream.
    if (!length || !makeRoomForEffect())
        return noEffect;
    // Ids count up from 1 and so stay clear of noEffect. One that the mixer turns down is used up
    // all the same.
    const EffectId id = ++lastId_;
    if (mixer_ && !mixer_->startEffect(id, path, loop, gain))
        return noEffect;
    effects_.push_back({.id = id, .path = path, .length = *length, .loops = loop});
    return id;
}

void Audio::stopEffect(EffectId id)
{
    if (mixer_)
        mixer_->stopEffect(id);
    std::erase_if(effects_, [id](const PlayingSound& effect) { return effect.id == id; });
}

void Audio::setEffectPaused(EffectId id, bool paused)
{
    // An id that is no longer listed ends here, before the mixer hears of it.
    const auto effect = std::ranges::find(effects_, id, &PlayingSound::id);
    if (effect == effects_.end())
        return;
    effect->paused = paused;
    if (mixer_)
        mixer_->setEffectPaused(id, paused);
}

void Audio::pauseEffect(EffectId id)
{
    setEffectPaused(id, true);
}

void Audio::resumeEffect(EffectId id)
{
    setEffectPaused(id, false);
}

// Each call erases the last record, so the loop comes to an end.
void Audio::stopAllEffects()
{
    while (!effects_.empty())
        stopEffect(effects_.back().id);
}

void Audio::pauseAllEffects()
{
    for (const PlayingSound& effect : effects_)
        pauseEffect(effect.id);
}

void Audio::resumeAllEffects()
{
    for (const PlayingSound& effect : effects_)
        resumeEffect(effect.id);
}

void Audio::preloadEffect(const std::string& path)
{
    if (lengthOf(path) && mixer_)
        mixer_->preloadEffect(path);
}

void Audio::unloadEffect(const std::string& path)
{
    if (mixer_)
        mixer_->unloadEffect(path);
}

void Audio::setMaxStreams(int count)
{
    // Zero or less counts as 1. Effects over a lowered limit play on until the next playEffect()
    // makes room.
    maxStreams_ = std::max(count, 1);
}

void Audio::playMusic(const std::string& path, bool loop)
{
    // Stops the old music before looking at the new file, so a missing file leaves silence.
    stopMusic();
    const auto length = lengthOf(path);
    if (length && (!mixer_ || mixer_->startMusic(path, loop)))
        music_ = PlayingSound{.path = path, .length = *length, .loops = loop};
}

void Audio::stopMusic()
{
    music_.reset();
    if (mixer_)
        mixer_->stopMusic();
}

void Audio::setMusicPaused(bool paused)
{
    if (!music_)
        return;
    music_->paused = paused;
    if (mixer_)
        mixer_->setMusicPaused(paused);
}

void Audio::pauseMusic()
{
    setMusicPaused(true);
}

void Audio::resumeMusic()
{
    setMusicPaused(false);
}

void Audio::setMusicVolume(float volume)
{
    // Kept even without a mixer, for openDevice() to pass on.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (mixer_)
        mixer_->setMusicVolume(musicVolume_);
}

std::optional<float> Audio::lengthOf(const std::string& path)
{
    if (const auto known = lengths_.find(path); known != lengths_.end())
        return known->second;

    const auto file = readFile(path);
    const auto length = file ? oggLength(*file) : std::nullopt;
    // Only lengths that were found are remembered. A missing file is read and logged again at each
    // request.
    if (length)
        lengths_.emplace(path, *length);
    else
        logMissing("sound", path);
    return length;
}

Audio& audio()
{
    static Audio instance;
    return instance;
}

} // namespace engine
