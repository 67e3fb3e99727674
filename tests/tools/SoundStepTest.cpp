/*
 * Packs sound tables into scratch folders and judges the results by decoding them with sox.
 * Constructing PackedSounds does the whole build, so a mistake in the table throws from the
 * constructor. Levels, lengths and loop ends are then read from the decoded Waveform.
 */
#include "tools/Steps.h"
#include "tools/sounds/Waveform.h"

#include <gmock/gmock.h>

#include <cstring>

namespace packer {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Packs one table, with a speaker and a tune to draw on, into a folder of its own.
class PackedSounds {
public:
    explicit PackedSounds(const std::string& table)
    {
        writeFile(root() / "sounds/area.sounds", table);
        writeFile(root() / "sounds/speakers.sounds", "speaker aunt | -v id+f2\n");
        // The one bar is a rest, so the drum pattern is all there is to hear: four beats at 120 a
        // minute are 2 s, the length that loop=2 asks for.
        writeFile(root() / "music/beat.abc",
                  "X:1\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI drum dddd 36 38 36 38\n%%MIDI drumon\nz4 |\n");
        Build build{root(), root(), Cache(root() / "cache")};
        packSounds(build);
        build.resources.writeTo(root() / "resources");
        build.package.writeTo(root() / "package");
    }

    const Path& root() const { return folder_.path(); }

    // Takes the first channel alone, as the Waveform is built for one.
    Waveform decode(const std::string& file) const
    {
        return Waveform(1, runProgram({"sox", root() / file, "-t", "f32", "-", "remix", "1"}));
    }

private:
    ScratchFolder folder_;
};

TEST(SoundStep, PlacesAndLevelsEachKindAndRepeatsItsBytes)
{
    const std::string table = "hello  aunt max=3 | Halo, teman-teman!\n"
                              "theme  tune loop=2 | beat.abc\n"
                              "tick   synth level=20 | 0.2 whitenoise | fade l 0 0.2 0.2\n"
                              "jingle notes instrument=12 package=splash | ceg\n";
    // Each has its own folder and cache, so the second cannot take its bytes from the first.
    const PackedSounds first(table);
    const PackedSounds second(table);

    const char* files[] = {"resources/sfx/voices_id/hello.ogg", "resources/sfx/theme.ogg", "resources/sfx/tick.ogg",
                           "package/splash/jingle.ogg"};
    for (const char* file : files) {
        EXPECT_LT(first.decode(file).peak(), -1) << file;
        // Compared inside EXPECT_TRUE, so a failure does not print two whole files.
        EXPECT_TRUE(readFile(first.root() / file) == readFile(second.root() / file)) << file;
    }
    // The voice is to be 8 louder than the tune, give or take 2.
    EXPECT_NEAR(first.decode(files[0]).loudness() - first.decode(files[1]).loudness(), 8, 2);
}

TEST(SoundStep, ALoopHasItsExactLengthAndJoinsSmoothly)
{
    // Cut off at 0.5 s instead of folded, this wave would jump from its crest to zero.
    const PackedSounds packed("hum synth loop=0.5 | 0.7 sine 100.5 | fade t 0.1 0.7 0.1\n");
    const Waveform hum = packed.decode("resources/sfx/hum.ogg");
    EXPECT_DOUBLE_EQ(hum.seconds(), 0.5);

    const std::string raw = hum.raw();
    float first = 0;
    float last = 0;
    std::memcpy(&first, raw.data(), sizeof first);
    std::memcpy(&last, raw.data() + raw.size() - sizeof last, sizeof last);
    EXPECT_NEAR(first, last, 0.02);
}

TEST(SoundStep, AMistakeNamesItsLine)
{
    const std::pair<const char*, const char*> mistakes[] = {
        {"a aunt max=0.5 | Kalimat ini terlalu panjang", "may last 0.5 s"},
        {"a uncle | Halo", "no speaker \"uncle\""},
        {"a aunt Halo", "expected"},
        {"a aunt max=soon | Halo", "\"soon\""},
        {"a aunt pace=3 | Halo", "\"pace=3\""},
        {"ok aunt | Halo", "defined already"},
        {"../a aunt | Halo", "not a file name"},
        {"a tune | lost.abc", "lost.abc"},
        {"a notes | c ? e", "Error"},
        {"a notes | z4", "no sound"},
        {"+ synth | 1 sine 200 | sparkle", "sox"},
    };
    for (const auto& [line, complaint] : mistakes) {
        const std::string table = std::string("ok synth | 0.1 sine 440\n") + line;
        EXPECT_THAT([&] { PackedSounds{table}; },
                    ThrowsMessage<Error>(AllOf(HasSubstr("area.sounds:2"), HasSubstr(complaint))))
            << line;
    }
}

} // namespace
} // namespace packer
