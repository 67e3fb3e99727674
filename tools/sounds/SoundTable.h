#pragma once

#include <map>
#include <string>
#include <vector>

namespace packer {

using Words = std::vector<std::string>;

/// The text cut at its spaces.
Words wordsOf(const std::string& text);

/// One line of a sound table: something to be synthesised, played or spoken.
struct SoundLayer {
    enum Source { Synth, Notes, Tune, Speech };

    std::string place; ///< file and line
    Source source = Synth;
    std::string speaker;
    Words voice;      ///< the speaker's options for eSpeak NG
    std::string body; ///< for a tune: its file's name in a table, its ABC text when it is recorded
    Words effects;
    std::vector<double> starts{0};
    double gain = 0;
    double glide = 0;
    double vibratoRate = 0;
    double vibratoDepth = 0;
    int instrument = 0;
    int tempo = 120;

    static constexpr int drums = -1;
};

/// A sound as the tables describe it (assets/sounds/README.md).
struct SoundRecipe {
    std::string name;
    std::vector<SoundLayer> layers;
    double maxSeconds = 0;  ///< 0 for any length
    double loopSeconds = 0; ///< 0 when it does not loop
    double level = 0;
    std::string packageFolder; ///< empty for a sound of the resource archive

    /// The first layer decides whether it is speech, a tune or an effect.
    SoundLayer::Source kind() const { return layers.front().source; }
};

/// The sounds of all tables, given as file name to text, with speakers and pronunciations filled in.
/// Throws at the first mistake, naming the file and the line.
std::vector<SoundRecipe> readSoundTables(const std::map<std::string, std::string>& tables);

} // namespace packer
