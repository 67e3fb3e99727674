/*
 * Turns the text of sound tables into recipes, in two passes. The first cuts each line at its bars
 * and files it as a speaker, a pronunciation, a new sound or a further layer of the sound above.
 * The second, run once all tables are in, gives spoken layers their speaker's voice and effects
 * and puts phonemes into their text, so a speaker may be defined after its use or in another
 * table. A mistake ends the reading with an Error that carries the line's place.
 */
#include "tools/sounds/SoundTable.h"

#include "tools/base/Files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <regex>
#include <sstream>

namespace packer {

Words wordsOf(const std::string& text)
{
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

namespace {

std::string trimmed(std::string text)
{
    // Blank text is emptied here, because npos erases to the end; the next erase then finds npos
    // too, and npos + 1 wraps to 0. Cutting \r lets tables have Windows line ends.
    text.erase(0, text.find_first_not_of(" \t\r"));
    text.erase(text.find_last_not_of(" \t\r") + 1);
    return text;
}

/// One line of a table, cut at its bars.
struct Line {
    std::string place;
    Words head;
    std::string body;
    Words effects;

    [[noreturn]] void fail(const std::string& why) const { throw Error(place, why); }

    double number(const std::string& text, double least, double most) const
    {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "3dB" stops at the d and is refused. The range test is
        // negated so that "nan", which from_chars accepts, fails it too.
        if (error != std::errc() || end != text.data() + text.size() || !(value >= least && value <= most))
            fail("\"" + text + "\" is not a number that its option can take");
        return value;
    }
};

constexpr double longestSeconds = 600;
constexpr double widestDecibels = 60;
constexpr double widestSemitones = 24;

Line cutLine(const std::string& place, const std::string& text)
{
    Words fields = split(text, '|');
    // Counted before resize(3), which drops surplus fields and adds empty ones for those left out.
    // "beep synth | sine 440" passes, with no effects.
    const bool hasTooManyFields = fields.size() > 3;
    fields.resize(3);
    const Line line{place, wordsOf(fields[0]), trimmed(fields[1]), wordsOf(fields[2])};
    if (hasTooManyFields || line.head.size() < 2 || line.body.empty())
        line.fail("expected \"name source options | body | effects\"");
    return line;
}

// False means an unknown option or a wrong number of values, such as vibrato=5, and leaves the
// error to addLayer(); a bad number throws at once.
bool setLayerOption(SoundLayer& layer, const std::string& option, const std::string& value, const Line& line)
{
    const Words values = split(value, ',');
    if (option == "at" && !values.empty()) {
        // Drops the default start at 0, so at=1,2 plays the layer twice and not three times.
        layer.starts.clear();
        for (const std::string& start : values)
            layer.starts.push_back(line.number(start, 0, longestSeconds));
    } else if (option == "gain") {
        layer.gain = line.number(value, -widestDecibels, widestDecibels);
    } else if (option == "glide") {
        layer.glide = line.number(value, -widestSemitones, widestSemitones);
    } else if (option == "vibrato" && values.size() == 2) {
        layer.vibratoRate = line.number(values[0], 0, 100);
        layer.vibratoDepth = line.number(values[1], 0, widestSemitones);
    } else if (option == "instrument") {
        layer.instrument = value == "drums" ? SoundLayer::drums : static_cast<int>(line.number(value, 0, 127));
    } else if (option == "tempo") {
        layer.tempo = static_cast<int>(line.number(value, 20, 1000));
    } else {
        return false;
    }
    return true;
}

// Both max and loop begin at 0.01, because 0 in a SoundRecipe stands for any length and for no
// loop.
bool setSoundOption(SoundRecipe& sound, const std::string& option, const std::string& value, const Line& line)
{
    if (option == "max")
        sound.maxSeconds = line.number(value, 0.01, longestSeconds);
    else if (option == "loop")
        sound.loopSeconds = line.number(value, 0.01, longestSeconds);
    else if (option == "level")
        sound.level = line.number(value, -widestDecibels, widestDecibels);
    else if (option == "package")
        sound.packageFolder = value;
    else
        return false;
    return true;
}

void addLayer(SoundRecipe& sound, const Line& line)
{
    static const std::map<std::string, SoundLayer::Source> sources = {
        {"synth", SoundLayer::Synth}, {"notes", SoundLayer::Notes}, {"tune", SoundLayer::Tune}};

    SoundLayer layer;
    layer.place = line.place;
    layer.body = line.body;
    layer.effects = line.effects;
    // A word that is no source is taken for a speaker's name, and giveVoice() checks later that
    // the speaker exists.
    if (const auto source = sources.find(line.head[1]); source != sources.end()) {
        layer.source = source->second;
    } else {
        layer.source = SoundLayer::Speech;
        layer.speaker = line.head[1];
    }

    for (std::size_t i = 2; i < line.head.size(); ++i) {
        const std::string& setting = line.head[i];
        // Without a "=", npos + 1 wraps to 0 and the whole setting becomes the value too: a bare
        // "gain" hands "gain" to number(), which refuses it.
        const std::string option = setting.substr(0, setting.find('='));
        const std::string value = setting.substr(setting.find('=') + 1);
        // Options of the whole sound are taken only while it has no layers, that is on its first
        // line; max=2 on a "+" line is an error. This is why the layer is added after the loop.
        if (!setLayerOption(layer, option, value, line) &&
            !(sound.layers.empty() && setSoundOption(sound, option, value, line)))
            line.fail("\"" + setting + "\" is not an option here");
    }
    sound.layers.push_back(std::move(layer));
}

class TableReader {
public:
    void read(const std::string& file, const std::string& text)
    {
        // Sounds of earlier files are in sounds_ too; the count stops a "+" at the top of this
        // file from joining the last of them.
        const std::size_t soundsBefore = sounds_.size();
        int number = 0;
        for (const std::string& rawLine : split(text, '\n')) {
            ++number;
            const std::string content = trimmed(rawLine);
            if (content.empty() || content.starts_with('#'))
                continue;

            const Line line = cutLine(file + ":" + std::to_string(number), content);
            const std::string& name = line.head[0];
            if (name == "speaker") {
                define(speakers_, line.head[1], line);
            } else if (name == "word") {
                define(pronunciations_, line.head[1], line);
            } else if (name != "+") {
                define(names_, name, line);
                sounds_.emplace_back().name = name;
                addLayer(sounds_.back(), line);
            } else if (sounds_.size() > soundsBefore) {
                addLayer(sounds_.back(), line);
            } else {
                line.fail("a layer needs a sound above it");
            }
        }
    }

    /// Speakers and words are shared by all tables, so they are looked up only when every table is read.
    std::vector<SoundRecipe> finish()
    {
        for (SoundRecipe& sound : sounds_) {
            for (SoundLayer& layer : sound.layers) {
                if (layer.source == SoundLayer::Speech)
                    giveVoice(layer);
            }
        }
        return std::move(sounds_);
    }

private:
    using Definitions = std::map<std::string, Line>;

    static void define(Definitions& definitions, const std::string& name, const Line& line)
    {
        if (const auto [first, isNew] = definitions.emplace(name, line); !isNew)
            line.fail("\"" + name + "\" is defined already, at " + first->second.place);
    }

    void giveVoice(SoundLayer& layer) const
    {
        const auto speaker = speakers_.find(layer.speaker);
        if (speaker == speakers_.end())
            throw Error(layer.place, "there is no speaker \"" + layer.speaker + "\"");
        layer.voice = wordsOf(speaker->second.body);
        // The speaker's effects run before the layer's own. A second call for the same layer would
        // insert them again.
        layer.effects.insert(layer.effects.begin(), speaker->second.effects.begin(), speaker->second.effects.end());
        layer.body = pronounced(layer.body);
    }

    /// The text with every listed word replaced by its phonemes, and doubled words ("teman-teman") parted.
    std::string pronounced(const std::string& text) const
    {
        // The order of the alternatives matters: a [[...]] block is taken whole, so that its
        // letters are not looked up as words, then runs of letters, then single characters.
        // "teman-teman" gives "teman", "-", "teman".
        static const std::regex piece(R"(\[\[.*?\]\]|[A-Za-z]+|.)");
        std::string result;
        for (std::sregex_iterator match(text.begin(), text.end(), piece), end; match != end; ++match) {
            std::string word = match->str();
            std::ranges::transform(word, word.begin(), [](unsigned char c) { return std::tolower(c); });
            // The key is in lower case, so a word has to be listed that way to be found. Unlisted
            // pieces keep their own case.
            if (const auto listed = pronunciations_.find(word); listed != pronunciations_.end())
                result += "[[" + listed->second.body + "]]";
            else
                result += word == "-" ? " " : match->str();
        }
        return result;
    }

    Definitions names_;
    Definitions speakers_;
    Definitions pronunciations_;
    std::vector<SoundRecipe> sounds_;
};

} // namespace

std::vector<SoundRecipe> readSoundTables(const std::map<std::string, std::string>& tables)
{
    TableReader reader;
    for (const auto& [file, text] : tables)
        reader.read(file, text);
    return reader.finish();
}

} // namespace packer
