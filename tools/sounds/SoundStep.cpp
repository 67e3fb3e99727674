/*
 * Records the sounds described in the ".sounds" tables as Ogg files, in parallel and through the
 * cache. A recipe passes through three steps in order: its tunes are read in, its ingredients
 * become the cache key, and it is recorded if need be. The file then goes to the package or the
 * resources.
 */
#include "tools/Steps.h"
#include "tools/sounds/SoundStudio.h"

#include <sstream>

namespace packer {

namespace {

void readTunes(SoundRecipe& sound, const Path& musicFolder)
{
    for (SoundLayer& layer : sound.layers) {
        if (layer.source != SoundLayer::Tune)
            continue;
        if (!exists(musicFolder / layer.body))
            throw Error(layer.place, "there is no tune \"" + layer.body + "\"");
        // The name gives way to the content, so this must come before ingredientsOf: the key then
        // changes with the notes.
        layer.body = readFile(musicFolder / layer.body);
    }
}

/// Everything that shapes the sound, and nothing of where it is written, so that moving a line makes nothing anew.
std::string ingredientsOf(const SoundRecipe& sound)
{
    std::ostringstream text;
    const auto line = [&](const auto&... values) { ((text << values << ' '), ...) << '\n'; };
    const auto list = [&](const auto& values) {
        // The count comes first, or an item at the end of one list could pass for the start of the
        // next and two different sounds share a key.
        line(values.size());
        for (const auto& value : values)
            line(value);
    };

    line(sound.maxSeconds, sound.loopSeconds, sound.level);
    for (const SoundLayer& layer : sound.layers) {
        line(layer.source, layer.body, layer.gain, layer.glide, layer.vibratoRate, layer.vibratoDepth, layer.instrument,
             layer.tempo);
        list(layer.voice);
        list(layer.effects);
        list(layer.starts);
    }
    return text.str();
}

} // namespace

void packSounds(Build& build)
{
    std::map<std::string, std::string> tables;
    for (const Path& table : filesIn(build.assets / "sounds", ".sounds"))
        tables[table] = readFile(table);
    std::vector<SoundRecipe> sounds = readSoundTables(tables);

    const Key code = build.codeKey("sounds");
    inParallel(sounds, [&](SoundRecipe& sound) {
        readTunes(sound, build.assets / "music");
        Bytes ogg = build.cache.get(code.with(ingredientsOf(sound)), [&] { return recordSound(sound); });

        const std::string file = "/" + sound.name + ".ogg";
        // A sound is reported under the place of its first layer, so it must have at least one.
        const std::string& place = sound.layers.front().place;
        // A sound with a package folder goes there whatever its kind; only the others are sorted
        // into speech and the rest.
        if (!sound.packageFolder.empty())
            build.package.add(sound.packageFolder + file, std::move(ogg), place);
        else
            build.resources.add((sound.kind() == SoundLayer::Speech ? "sfx/voices_id" : "sfx") + file, std::move(ogg),
                                place);
    });
}

} // namespace packer
