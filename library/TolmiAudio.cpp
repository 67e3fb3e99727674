/*
 * Turns sound names into full paths and hands them to the engine's `audio()`. An effect's name
 * gets its extension, is looked for in the sound folder and then in the voice folder, and is
 * dropped when it is not found or the stored switch is off. Music is not looked for, and only the
 * theme methods ask its switch. Fades and the button melody keep their progress in static members,
 * so the whole game shares one fade state and one place in the melody.
 */
#include "library/TolmiAudio.h"

#include "engine/java/Java.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "library/GlobalVar.h"
#include "library/JavaClasses.h"
#include "library/TolmiRes.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

namespace fair {

namespace {

// The two switches are stored under these keys. With another key, a saved choice would no longer
// be found and the switch would read as on.
constexpr const char* musicSwitch = "MUSIC";
constexpr const char* effectSwitch = "EFFECT";
// A name by itself and also a prefix: theme 2 is "sfx/gameplay2".
constexpr const char* gameTheme = "sfx/gameplay";

/// The file that an effect's name stands for; nothing when it is missing or effects are switched off.
std::optional<std::string> effectPath(const std::string& name, bool rawPath)
{
    // `rawPath` skips the search, the resources root and the switch, but not the extension: "a/b"
    // becomes "a/b.ogg".
    const std::string file = TolmiAudio::getFullPath(name);
    if (rawPath)
        return file;
    // The search comes before the switch is asked, so a missing sound is logged even while effects
    // are off.
    const TolmiAudio::Place place = TolmiAudio::isSFXExist(file);
    if (place == TolmiAudio::Nowhere || !TolmiAudio::isEffectEnabled())
        return std::nullopt;
    // `getNewPath` already includes the resources root; the sound folder's path still needs it.
    return place == TolmiAudio::SoundFolder ? TolmiRes::getResourcesPath() + file : TolmiAudio::getNewPath(file);
}

void playTheme(const std::string& name)
{
    if (TolmiAudio::isMusicEnabled())
        TolmiAudio::playBackgroundMusic(name, true);
}

bool noteExists(const std::string& name)
{
    return std::ranges::any_of(std::initializer_list<const char*>{".mp3", ".aac", ".ogg"}, [&](const char* extension) {
        return fileExists(TolmiRes::getResourcesPath() + name + extension);
    });
}

} // namespace

EffectId TolmiAudio::playEffect(const std::string& name, float volume, bool loop, bool rawPath)
{
    const auto path = effectPath(name, rawPath);
    // The engine takes loop before volume, the reverse of the order here. Bool and float convert
    // into each other, so a mix-up would compile.
    return path ? audio().playEffect(*path, loop, volume) : noEffect;
}

EffectId TolmiAudio::playEffectLoop(const std::string& name, bool rawPath)
{
    return playEffect(name, 1, true, rawPath);
}

EffectId TolmiAudio::playVoice(const std::string& name, bool rawPath)
{
    return playEffect(name, 1, false, rawPath);
}

void TolmiAudio::preloadEffect(const std::string& name, bool rawPath)
{
    if (const auto path = effectPath(name, rawPath))
        audio().preloadEffect(*path);
}

// Finds the path as `preloadEffect` does, so both need the same name and the same `rawPath` to
// mean the same sound.
void TolmiAudio::unloadEffect(const std::string& name, bool rawPath)
{
    if (const auto path = effectPath(name, rawPath))
        audio().unloadEffect(*path);
}

void TolmiAudio::stop(EffectId id)
{
    audio().stopEffect(id);
}

void TolmiAudio::pause(EffectId id)
{
    audio().pauseEffect(id);
}

void TolmiAudio::resume(EffectId id)
{
    audio().resumeEffect(id);
}

void TolmiAudio::stopAllEffects()
{
    audio().stopAllEffects();
}

void TolmiAudio::pauseAllEffects()
{
    audio().pauseAllEffects();
}

void TolmiAudio::resumeAllEffects()
{
    audio().resumeAllEffects();
}

// Erases the first match only and does not stop the sound. An unknown id changes nothing.
void TolmiAudio::removeEffect(EffectId id)
{
    if (const auto entry = std::ranges::find(_EffectsID, id); entry != _EffectsID.end())
        _EffectsID.erase(entry);
}

std::string TolmiAudio::getFullPath(const std::string& name)
{
    return name + ".ogg";
}

TolmiAudio::Place TolmiAudio::isSFXExist(const std::string& file)
{
    // The sound folder wins when both folders have the file. With `_autoLanguage` off the answer
    // is given unchecked, so no miss is logged.
    if (!_autoLanguage || fileExists(TolmiRes::getResourcesPath() + file))
        return SoundFolder;
    if (fileExists(getNewPath(file)))
        return VoiceFolder;
    logLine("path/format SALAH!");
    logMissing("sound", file);
    return Nowhere;
}

std::string TolmiAudio::getNewPath(const std::string& file)
{
    constexpr std::size_t soundFolderLength = 3; // "sfx"
    constexpr std::size_t extensionLength = 4;

    // Indonesian and English share the Indonesian voices.
    const char* folder = GlobalVar::language == 0 || GlobalVar::language == 1 ? "sfx/voices_id" : "";
    // "sfx/touch.ogg" becomes "/touch.ogg", then "/touch", and ends as "sfx/voices_id/touch.ogg"
    // below the root. The `min` keeps `substr` from throwing on a name shorter than three
    // characters.
    std::string name = file.substr(std::min(file.size(), soundFolderLength));
    if (_autoLanguage && name.size() > extensionLength && name[name.size() - extensionLength] == '.')
        name.resize(name.size() - extensionLength);
    return TolmiRes::getResourcesPath() + folder + getFullPath(name);
}

void TolmiAudio::setAutoLanguage(bool on)
{
    _autoLanguage = on;
}

bool TolmiAudio::isMusicEnabled()
{
    return store().getBool(musicSwitch, true);
}

// Only stores the choice; music that is already playing goes on until it is stopped.
void TolmiAudio::setMusicEnabled(bool on)
{
    store().setBool(musicSwitch, on);
}

bool TolmiAudio::isEffectEnabled()
{
    return store().getBool(effectSwitch, true);
}

// Takes hold with the next effect, since the switch is read for each one. Running loops go on.
void TolmiAudio::setEffectEnabled(bool on)
{
    store().setBool(effectSwitch, on);
}

void TolmiAudio::playBackgroundMusic(const std::string& name, bool loop)
{
    audio().playMusic(TolmiRes::getResourcesPath() + getFullPath(name), loop);
}

void TolmiAudio::playMainTheme()
{
    if (!isBackgroundMusicPlaying())
        playTheme("sfx/theme");
}

void TolmiAudio::playGameTheme(int number)
{
    playTheme(gameTheme + std::to_string(number));
}

void TolmiAudio::playGameTheme()
{
    playTheme(gameTheme);
}

void TolmiAudio::playGameTheme(int min, int max)
{
    playGameTheme(randomInt(min, max));
}

void TolmiAudio::stopBackgroundMusic()
{
    audio().stopMusic();
}

void TolmiAudio::pauseBackgroundMusic()
{
    audio().pauseMusic();
}

void TolmiAudio::resumeBackgroundMusic()
{
    audio().resumeMusic();
}

bool TolmiAudio::isBackgroundMusicPlaying()
{
    return audio().isMusicPlaying();
}

void TolmiAudio::setVolume(Node* host, float duration, float target)
{
    constexpr float fadeStepSeconds = 0.06f;

    targetVolume = target;
    // At least one step, so a duration of 0 does not divide by zero below.
    totalUpdate = std::max(1, static_cast<int>(duration / fadeStepSeconds));
    volumeNow = audio().musicVolume();
    // A distance without a sign; `stepFade` finds the direction.
    difPerUpdate = std::abs(volumeNow - targetVolume) / totalUpdate;
    host->run(repeat(totalUpdate, sequence(delay(fadeStepSeconds), call(stepFade))));
}

void TolmiAudio::stepFade()
{
    // Never past the target: rounding would otherwise turn the last step round.
    volumeNow = std::clamp(targetVolume, volumeNow - difPerUpdate, volumeNow + difPerUpdate);
    // Keeps the volume in range even for a target outside it: a target of 1.5 ends at 1.
    volumeNow = std::clamp(volumeNow, 0.0f, 1.0f);
    audio().setMusicVolume(volumeNow);
}

void TolmiAudio::setButtonMelodyData(const std::string& path)
{
    rapidjson::Document melody;
    // The iterative parser does not recurse, so deep nesting cannot use up the call stack. A file
    // that cannot be read becomes empty text, which is a parse error and leaves the melody as it
    // was.
    melody.Parse<rapidjson::kParseIterativeFlag>(readFile(path).value_or("").c_str());
    // The order matters: members may be asked for only on an object, and "song" may be read only
    // once it is known to exist.
    if (melody.HasParseError() || !melody.IsObject() || !melody.HasMember("song") || !melody["song"].IsArray())
        return;
    for (const auto& note : melody["song"].GetArray()) {
        if (note.IsInt())
            _arrMelody.push_back(note.GetInt());
    }
}

void TolmiAudio::playButtonEffect()
{
    // With three notes, index 3 goes back to 0. An empty melody also passes here, so the next
    // check has to guard the read.
    if (_idxArrMelody >= _arrMelody.size())
        _idxArrMelody = 0;
    if (!_arrMelody.empty()) {
        const std::string note = "sfx/melodi/" + std::to_string(_arrMelody[_idxArrMelody]);
        if (noteExists(note)) {
            playEffect(note);
            ++_idxArrMelody;
            return;
        }
    }
    playEffect("sfx/touch");
}

void TolmiAudio::setMaxStream(int count)
{
    audio().setMaxStreams(count);
}

void TolmiAudio::end()
{
    audio().close();
}

// The name is sent with its extension but without the resources root. The second parameter has no
// effect.
float TolmiAudio::getDuration(const std::string& name, float)
{
    return java::callStatic<float>(javaClass::device, "getSoundDuration", getFullPath(name));
}

EffectId playEffect(const std::string& name, bool loop, bool rawPath)
{
    return TolmiAudio::playEffect(name, 1, loop, rawPath);
}

// The lambda owns the name because it runs later, when the step is reached. The file search and
// the effects switch are therefore also asked at that moment, not when the action is built.
PlayEffect::PlayEffect(std::string name, bool loop, bool rawPath)
    : Action(call([name = std::move(name), loop, rawPath] { playEffect(name, loop, rawPath); }))
{
}

// The name is locked inside the base action's lambda, so the whole action is replaced.
bool PlayEffect::initData(std::string name, bool loop, bool rawPath)
{
    *this = PlayEffect(std::move(name), loop, rawPath);
    return true;
}

} // namespace fair
