/*
 * Checks which sound file a name leads to, when the switches for effects and music silence a
 * sound, and how themes, fades and button melodies behave. Each test writes short tones into a
 * temporary folder that stands as the resource root, calls TolmiAudio, and then reads the audio
 * engine's list of effects or its music. Paths are compared relative to that root. The root, the
 * language, the melody and the store are shared by the whole program, so the fixture puts them
 * back afterwards.
 */
#include "library/TolmiAudio.h"

#include "engine/java/Table.h"
#include "engine/platform/Store.h"
#include "library/GlobalVar.h"
#include "library/TolmiRes.h"
#include "tests/engine/StageTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Tone.h"

#include <gmock/gmock.h>

namespace fair {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TolmiAudioTest : public StageTest {
protected:
    TolmiAudioTest() { TolmiRes::respath = root.path(); }
    // The body runs before the members are destroyed, so sound and store are shut down while the
    // temporary folder still exists.
    ~TolmiAudioTest() override
    {
        TolmiAudio::end();
        TolmiAudio::_arrMelody.clear();
        TolmiRes::respath.clear();
        GlobalVar::language = 0;
        store().close();
    }

    void provide(std::initializer_list<std::string> names) const
    {
        for (const std::string& name : names)
            support::writeTone(root.path(name + ".ogg"), 1);
    }

    // Gives the effects in the order they were started, with the root cut off, so that the tests
    // can name files as they provided them.
    std::vector<std::string> effects() const
    {
        std::vector<std::string> files;
        for (const PlayingSound& effect : audio().effects())
            files.push_back(effect.path.substr(root.path().size()));
        return files;
    }

    std::string music() const { return audio().music() ? audio().music()->path.substr(root.path().size()) : ""; }

    const support::TempFolder root;
    const support::LogCapture log;
};

TEST_F(TolmiAudioTest, LooksInTheSoundFolderAndThenAmongTheVoices)
{
    provide({"sfx/both", "sfx/voices_id/both", "sfx/voices_id/hello"});
    playEffect("sfx/both");
    playEffect("sfx/hello");
    // The file exists in voices_id alone, and it is found there under language 1 just as under
    // language 0.
    GlobalVar::language = 1;
    playEffect("sfx/hello");
    EXPECT_THAT(effects(), ElementsAre("sfx/both.ogg", "sfx/voices_id/hello.ogg", "sfx/voices_id/hello.ogg"));
    EXPECT_EQ(log.text(), "");

    for (const std::string& name : {std::string("sfx/absent"), std::string(), "sfx/" + std::string(5000, 'x')})
        EXPECT_EQ(playEffect(name), -1);
    EXPECT_TRUE(log.contains("path/format SALAH!"));
    EXPECT_EQ(log.missing().size(), 3u);
}

TEST_F(TolmiAudioTest, TheEffectSwitchSilencesAllButARawPath)
{
    provide({"sfx/touch"});
    TolmiAudio::setEffectEnabled(false);
    EXPECT_FALSE(store().getBool("EFFECT", true));
    EXPECT_EQ(playEffect("sfx/touch"), -1);
    // With the third argument true the name is taken as a full path and the switch is not asked,
    // though the extension is still added.
    EXPECT_NE(playEffect(root.path("sfx/touch"), false, true), -1);
    EXPECT_EQ(log.text(), "");
}

TEST_F(TolmiAudioTest, AGameThemeReplacesMusicAndTheMainThemeDoesNot)
{
    provide({"sfx/theme", "sfx/gameplay2"});
    TolmiAudio::playMainTheme();
    step(120);
    EXPECT_EQ(music(), "sfx/theme.ogg");
    TolmiAudio::playGameTheme(2);
    TolmiAudio::playMainTheme();
    EXPECT_EQ(music(), "sfx/gameplay2.ogg");

    store().setBool("MUSIC", false);
    // With music switched off a new theme is not started, but the one already playing goes on
    // until it is stopped.
    TolmiAudio::playGameTheme(1);
    EXPECT_EQ(music(), "sfx/gameplay2.ogg");
    TolmiAudio::stopBackgroundMusic();
    TolmiAudio::playMainTheme();
    EXPECT_EQ(music(), "");
}

TEST_F(TolmiAudioTest, PlayEffectSoundsOnceAtItsPlaceInATimeline)
{
    provide({"sfx/bell"});
    stage->run(sequence(delay(1), PlayEffect("sfx/bell", true)));
    step(55);
    EXPECT_THAT(effects(), IsEmpty());
    // The first 55 steps end before the delay of one second does. Far more steps than needed
    // follow, and a single effect shows that the action does not repeat.
    step(200);
    EXPECT_THAT(effects(), ElementsAre("sfx/bell.ogg"));
}

TEST_F(TolmiAudioTest, AFadeEndsOnItsTarget)
{
    // A fade starts from the target of the one before. The list includes one shorter than a step,
    // one that changes nothing, and one of no length, which has to land on its target without
    // dividing by its duration. 65 steps outlast the longest.
    const std::pair<float, float> fades[] = {{0.01f, 0.1f}, {1, 1}, {0.7f, 0}, {0, 0.9f}, {1, 0.3f}};
    for (const auto& [seconds, target] : fades) {
        TolmiAudio::setVolume(stage, seconds, target);
        step(65);
        EXPECT_NEAR(audio().musicVolume(), target, 1e-4) << seconds;
    }
}

TEST_F(TolmiAudioTest, TheButtonMelodyWrapsAndFallsBackOnTheTouchSound)
{
    provide({"sfx/touch", "sfx/melodi/1", "sfx/melodi/2"});
    // Cut short, not an object, a song that is not a list, and no song at all: after any of these
    // a button gives the touch sound.
    for (const char* useless : {"{\"song\": [1", "[1]", "{\"song\": 1}", "{}"})
        TolmiAudio::setButtonMelodyData(root.write("song.json", useless));
    TolmiAudio::playButtonEffect();

    // The entry that is not a number is passed over, so three presses play 2, 1 and then 2 again.
    TolmiAudio::setButtonMelodyData(root.write("song.json", "{\"song\": [2, \"x\", 1]}"));
    for (int i = 0; i < 3; ++i)
        TolmiAudio::playButtonEffect();
    EXPECT_THAT(effects(), ElementsAre("sfx/touch.ogg", "sfx/melodi/2.ogg", "sfx/melodi/1.ogg", "sfx/melodi/2.ogg"));
}

TEST_F(TolmiAudioTest, AsksJavaForALength)
{
    // Without a Java method to answer, the length is 0. Once there is one, it is asked with the
    // extension added to the name.
    EXPECT_EQ(TolmiAudio::getDuration("sfx/bell"), 0);
    java::Table java;
    java.define("com/tolmiworks/wrapper/VombaraWrapper", "getSoundDuration",
                [](const std::string& file) { return file == "sfx/bell.ogg" ? 2.5f : -1.0f; });
    EXPECT_EQ(TolmiAudio::getDuration("sfx/bell"), 2.5f);
}

} // namespace
} // namespace fair
