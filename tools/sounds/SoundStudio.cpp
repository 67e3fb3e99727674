#include "tools/sounds/SoundStudio.h"

#include "tools/sounds/Waveform.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace packer {

namespace {

constexpr double speechLoudness = -17;
constexpr double effectLoudness = -21;
constexpr double tuneLoudness = -26;
/// Leaves room for the encoder's overshoot below -1 dBFS.
constexpr double highestPeak = -3;
/// Below this a recording holds nothing but rounding noise.
constexpr double faintestPeak = -100;

const std::string soundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
const std::string rate = std::to_string(Waveform::sampleRate);

/// SoX clips between effects, so every chain starts well below full scale.
const Words headroom = {"gain", "-15"};

/// Takes the rumble and the buzz off a synthetic voice, evens out its syllables and puts it in a small room.
// clang-format off
const Words speechPolish = {
    "highpass", "90", "equalizer", "3200", "1.2q", "-2", "lowpass", "7500", "norm", "-6",
    "compand", "0.002,0.08", "6:-70,-70,-26,-26,0,-14", "0", "-20", "0.004",
    "pad", "0", "0.25", "reverb", "18", "70", "25", "0", "8", "-7"};
// clang-format on

Words operator+(Words words, const Words& more)
{
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

Words rawFile(const Path& path, int channels)
{
    return {"-t", "f32", "-r", rate, "-c", std::to_string(channels), path};
}

/// -R makes noise and the Ogg serial number repeatable; -D leaves dither out.
const Words sox = {"sox", "-R", "-D", "-V1"};

std::string phraseAsTune(const SoundLayer& layer)
{
    std::ostringstream abc;
    abc << "X:1\nM:none\nL:1/16\nQ:1/4=" << layer.tempo << "\n%%propagate-accidentals not\nK:C\n";
    if (layer.instrument == SoundLayer::drums)
        abc << "%%MIDI channel 10\n";
    else
        abc << "%%MIDI program " << layer.instrument << "\n";
    abc << "%%MIDI nobeataccents\n" << layer.body << "\n";
    return abc.str();
}

/// Plays an ABC tune on the sound font, and returns the recording as an input for SoX.
Words perform(const std::string& tune, bool withDrums, const Path& scratch)
{
    const auto abc = scratch / "score.abc";
    const auto midi = scratch / "score.mid";
    const auto commands = scratch / "synth.cfg";
    const auto recording = scratch / "score.raw";

    writeFile(abc, tune);
    // abc2midi reports a wrong note and still succeeds.
    const std::string report = runProgram({"abc2midi", abc, "-o", midi});
    if (report.find("Error") != std::string::npos || report.find("Warning") != std::string::npos)
        throw std::runtime_error(report);

    // Loaded this way only the instruments in use are decoded, which is ten times faster.
    writeFile(commands, "load " + soundFont + " 0\n" + (withDrums ? "prog 9 0\n" : ""));
    runProgram(
        Words{"fluidsynth", "-niq", "-f", commands, "-o", "synth.default-soundfont="} +
        Words{"-o", "synth.dynamic-sample-loading=1", "-o", "player.reset-synth=0", "-o", "synth.chorus.active=0"} +
        Words{"-r", rate, "-T", "raw", "-O", "float", "-F", recording, midi});
    return rawFile(recording, 2);
}

Words speak(const SoundLayer& layer, const Path& scratch)
{
    const auto recording = scratch / "speech.wav";
    runProgram(Words{"espeak-ng", "-a", "60", "-w", recording} + layer.voice + Words{"--", layer.body});
    return {recording};
}

Waveform recordLayer(const SoundLayer& layer, int channels, const Path& scratch)
{
    Words input;
    Words effects = headroom + layer.effects;
    switch (layer.source) {
    case SoundLayer::Synth:
        input = {"-r", rate, "-n"};
        effects = Words{"synth"} + wordsOf(layer.body) + effects;
        break;
    case SoundLayer::Notes: input = perform(phraseAsTune(layer), layer.instrument == SoundLayer::drums, scratch); break;
    case SoundLayer::Tune: input = perform(layer.body, true, scratch); break;
    case SoundLayer::Speech:
        input = speak(layer, scratch);
        effects = effects + Words{"rate", rate} + speechPolish;
        break;
    }

    const auto recording = scratch / "layer.raw";
    runProgram(sox + input + rawFile(recording, channels) + effects);
    Waveform wave(channels, readFile(recording));
    if (wave.peak() < faintestPeak)
        throw std::runtime_error("this makes no sound");
    return wave;
}

void mixLayer(Waveform& mix, const SoundLayer& layer, const Path& scratch)
{
    Waveform wave = recordLayer(layer, mix.channels(), scratch);
    // Only speech: the other sources keep their own timing, which rests and the cross-fades of loops rely on.
    if (layer.source == SoundLayer::Speech)
        wave.trim();
    wave.bend(layer.glide, layer.vibratoRate, layer.vibratoDepth);
    wave.amplify(layer.gain - wave.loudness());
    for (const double start : layer.starts)
        mix.mix(wave, start);
}

void level(Waveform& mix, const SoundRecipe& sound)
{
    const double usual = sound.kind() == SoundLayer::Speech ? speechLoudness
                         : sound.kind() == SoundLayer::Tune ? tuneLoudness
                                                            : effectLoudness;
    mix.amplify(std::min(usual + sound.level - mix.loudness(), highestPeak - mix.peak()));
}

void checkLength(const Waveform& mix, const SoundRecipe& sound)
{
    if (sound.maxSeconds == 0 || mix.seconds() <= sound.maxSeconds)
        return;
    std::ostringstream why;
    why << std::setprecision(3) << "lasts " << mix.seconds() << " s, and may last " << sound.maxSeconds << " s";
    throw std::runtime_error(why.str());
}

} // namespace

Bytes recordSound(const SoundRecipe& sound)
{
    const ScratchFolder scratch;
    const SoundLayer* blamed = nullptr;
    try {
        Waveform mix(sound.kind() == SoundLayer::Tune ? 2 : 1);
        for (const SoundLayer& layer : sound.layers) {
            blamed = &layer;
            mixLayer(mix, layer, scratch.path());
        }
        blamed = &sound.layers.front();

        if (sound.loopSeconds > 0)
            mix.foldIntoLoop(sound.loopSeconds);
        else
            mix.trim();
        checkLength(mix, sound);
        level(mix, sound);

        const auto master = scratch.path() / "master.raw";
        writeFile(master, mix.raw());
        return runProgram(sox + rawFile(master, mix.channels()) + Words{"-t", "ogg", "-C", "3", "--comment", "", "-"});
    } catch (const std::runtime_error& error) {
        throw Error(blamed->place, sound.name + ": " + error.what());
    }
}

} // namespace packer
