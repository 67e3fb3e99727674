#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Mixer;

/// Names one playing of an effect. No id is given out twice.
using EffectId = int;
/// Nothing was started.
constexpr EffectId noEffect = -1;

/// One playing of an effect or of the music.
struct PlayingSound {
    EffectId id = noEffect;
    std::string path;
    float length = 0;  ///< of one round, in seconds
    float elapsed = 0; ///< game time since the start, pauses left out
    bool loops = false;
    bool paused = false;
};

/// Plays Ogg Vorbis files: one music track and a limited number of effects. Main thread only.
///
/// Until a device is open it plays silently: nothing is decoded, and sounds run their course in game time.
/// A file that is missing or damaged is logged and not played.
class Audio {
public:
    Audio();
    ~Audio();

    /// Makes what is played from now on audible; false, with a log line, when there is no device.
    bool openDevice();
    /// Stops everything, frees the device and returns to the first settings.
    void close();
    /// Lets game time pass. The director calls it once a step.
    void advance(float seconds);

    /// With every stream busy the oldest effect that does not loop gives way; if they all loop, nothing starts.
    EffectId playEffect(const std::string& path, bool loop = false, float gain = 1);
    /// These three do nothing for `noEffect` or an effect that has ended.
    void stopEffect(EffectId id);
    void pauseEffect(EffectId id);
    void resumeEffect(EffectId id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// Decodes ahead of the first playing.
    void preloadEffect(const std::string& path);
    /// Frees the decoded sound; what is playing plays to its end.
    void unloadEffect(const std::string& path);
    void setMaxStreams(int count);
    /// The effects under way, oldest first.
    const std::vector<PlayingSound>& effects() const { return effects_; }

    /// Replaces the present music.
    void playMusic(const std::string& path, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// Paused music is not playing.
    bool isMusicPlaying() const { return music_ && !music_->paused; }
    const std::optional<PlayingSound>& music() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    /// From 0 to 1.
    void setMusicVolume(float volume);

    /// A file's length in seconds, read without decoding it.
    std::optional<float> lengthOf(const std::string& path);

private:
    static constexpr int defaultStreams = 32;

    void dropEndedEffects();
    bool makeRoomForEffect();
    void setEffectPaused(EffectId id, bool paused);
    void setMusicPaused(bool paused);

    std::unique_ptr<Mixer> mixer_;
    std::vector<PlayingSound> effects_;
    std::optional<PlayingSound> music_;
    std::map<std::string, float> lengths_;
    EffectId lastId_ = 0;
    int maxStreams_ = defaultStreams;
    float musicVolume_ = 1;
};

Audio& audio();

} // namespace engine
