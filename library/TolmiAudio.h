#pragma once

#include "engine/action/Action.h"
#include "engine/audio/Audio.h"
#include "library/Engine.h"

#include <string>
#include <vector>

namespace fair {

/// Every sound of the game. A name is a path below the resources root without its extension: "sfx/touch".
/// With `rawPath` the name is used as it stands, whatever the effects switch says. Main thread only.
class TolmiAudio {
public:
    TolmiAudio() = delete;

    /// The answers of `isSFXExist`.
    enum Place { Nowhere = 0, SoundFolder = 1, VoiceFolder = 2 };

    // Effects. The id is `noEffect` (-1) when the sound is missing or effects are switched off.
    static EffectId playEffect(const std::string& name, float volume = 1, bool loop = false, bool rawPath = false);
    static EffectId playEffectLoop(const std::string& name, bool rawPath = false);
    static EffectId playVoice(const std::string& name, bool rawPath = false);
    static void preloadEffect(const std::string& name, bool rawPath = false);
    static void unloadEffect(const std::string& name, bool rawPath = false);
    /// Harmless for `noEffect` and for an effect that has ended.
    static void stop(EffectId id);
    static void pause(EffectId id);
    static void resume(EffectId id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();
    /// Takes the id off `_EffectsID`.
    static void removeEffect(EffectId id);

    // Paths
    /// The name with its extension.
    static std::string getFullPath(const std::string& name);
    /// Where the sound (named with its extension) lies; a miss is logged.
    static Place isSFXExist(const std::string& file);
    /// The full path that the sound (named with its extension) would have in the voice folder.
    static std::string getNewPath(const std::string& file);
    /// Off, sounds are neither looked for nor taken from the voice folder.
    static void setAutoLanguage(bool on);

    // The user's switches, on until they are set
    static bool isMusicEnabled();
    static void setMusicEnabled(bool on);
    static bool isEffectEnabled();
    static void setEffectEnabled(bool on);

    // Music
    /// Plays whatever the music switch says.
    static void playBackgroundMusic(const std::string& name, bool loop);
    /// Never interrupts music that is playing.
    static void playMainTheme();
    /// Replaces the music with game theme 1, 2 or 3. With the music switch off these three do nothing.
    static void playGameTheme(int number);
    /// The game theme without a number.
    static void playGameTheme();
    /// A game theme drawn from `min` to `max`, both included.
    static void playGameTheme(int min, int max);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    /// Fades the music to the volume `target`, in steps that run on `host` and end with it.
    static void setVolume(Node* host, float duration, float target);

    // The button melody
    /// Appends the notes in the array "song" of a JSON file.
    static void setButtonMelodyData(const std::string& path);
    /// Plays the melody's next note, or the touch sound when there is none.
    static void playButtonEffect();

    static void setMaxStream(int count);
    /// Silences everything and gives the sound device back.
    static void end();
    /// The sound's length as the Java part reports it.
    static float getDuration(const std::string& name, float unused = 0);

    static inline bool _autoLanguage = true;
    static inline float targetVolume = 1;
    static inline float volumeNow = 1;
    static inline float difPerUpdate = 0;
    static inline int totalUpdate = 0;
    static inline std::vector<int> _arrMelody;
    static inline unsigned _idxArrMelody = 0;
    static inline std::vector<int> _EffectsID;

private:
    static void stepFade();
};

/// Plays an effect at full volume: what the screens call.
EffectId playEffect(const std::string& name, bool loop = false, bool rawPath = false);

/// The same as a step of a timeline: `sequence(delay(1), PlayEffect("sfx/bell"))`.
/// The id is dropped, so a loop started this way ends only with `TolmiAudio::stopAllEffects`.
class PlayEffect : public Action {
public:
    explicit PlayEffect(std::string name, bool loop = false, bool rawPath = false);

    static PlayEffect create(std::string name, bool loop = false, bool rawPath = false)
    {
        return PlayEffect(std::move(name), loop, rawPath);
    }
    /// Makes it play another sound. Always true.
    bool initData(std::string name, bool loop = false, bool rawPath = false);
    PlayEffect clone() const { return *this; }
    /// A sound is the same both ways.
    PlayEffect reverse() const { return *this; }
};

} // namespace fair
