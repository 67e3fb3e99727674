/*
 * Plays generated tones through the one shared audio object: without a device, through SDL's dummy
 * driver, and through its disk driver, whose output is read back as samples. Without a device,
 * director steps or advance carry the sounds on. With one, the tests call advance(0) until the
 * device has played them to their end. The audio object outlives each test, so the teardown closes
 * it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/EffectCache.h"
#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Tone.h"

#include <gmock/gmock.h>

#include <span>
#include <thread>

namespace engine {
namespace {

using support::writeTone;
using testing::ElementsAre;
using testing::HasSubstr;

class AudioTest : public testing::Test {
protected:
    void TearDown() override { audio().close(); }

    // Lists the ids in the order in which audio holds them. The tests compare that order too, and
    // expect the order of starting.
    static std::vector<EffectId> playing()
    {
        std::vector<EffectId> ids;
        for (const PlayingSound& effect : audio().effects())
            ids.push_back(effect.id);
        return ids;
    }

    static bool openDevice(const char* driver)
    {
        // SDL looks up the driver in the environment when it opens audio, so the name must be set
        // first. The last argument replaces what an earlier test has set.
        setenv("SDL_AUDIODRIVER", driver, 1);
        return audio().openDevice();
    }

    const support::TempFolder folder;
    // Must stay below the folder: members are initialized in the order of their declaration, and
    // the tone is written into it.
    const std::string second = writeTone(folder.path("second.ogg"), 1);
};

TEST_F(AudioTest, WithoutADeviceSoundsRunTheirCourseInGameTime)
{
    EXPECT_FALSE(openDevice("none"));
    const EffectId once = audio().playEffect(second);
    const EffectId loop = audio().playEffect(second, true);
    const EffectId held = audio().playEffect(second);
    audio().pauseEffect(held);
    audio().playMusic(second, false);

    // The tone lasts one second, or 60 steps, so after 59 everything is still there. The two steps
    // that follow leave room for rounding.
    for (int i = 0; i < 59; ++i)
        director().step();
    EXPECT_THAT(playing(), ElementsAre(once, loop, held));
    EXPECT_TRUE(audio().isMusicPlaying());
    director().step();
    director().step();
    EXPECT_THAT(playing(), ElementsAre(loop, held));
    EXPECT_FALSE(audio().isMusicPlaying());

    audio().resumeAllEffects();
    audio().advance(1);
    // The paused effect had kept its full second, which this advance uses up; the loop has no end
    // to reach.
    EXPECT_THAT(playing(), ElementsAre(loop));
}

TEST_F(AudioTest, TheOldestEffectThatDoesNotLoopGivesWayAndItsIdStaysDead)
{
    audio().setMaxStreams(3);
    const EffectId loop = audio().playEffect(second, true);
    const EffectId oldest = audio().playEffect(second);
    const EffectId younger = audio().playEffect(second);
    // Three streams are taken, so one must go. The loop is the oldest of all but is passed over
    // for the oldest effect that ends by itself.
    const EffectId newest = audio().playEffect(second, true);
    // That effect has already given way. Its id must not reach the sound that took its place.
    audio().stopEffect(oldest);
    audio().stopEffect(noEffect);
    EXPECT_THAT(playing(), ElementsAre(loop, younger, newest));

    const EffectId lastLoop = audio().playEffect(second, true);
    // The start before this one pushed out the last effect that does not loop. With three loops
    // left nothing can give way, so the new effect is refused.
    EXPECT_EQ(audio().playEffect(second), noEffect);
    EXPECT_THAT(playing(), ElementsAre(loop, newest, lastLoop));
}

TEST_F(AudioTest, AMissingOrDamagedFileIsLoggedAndNotPlayed)
{
    const std::string whole = *readFile(second);
    std::string scrambled = whole;
    // The first 200 bytes stay whole, so the damage is met only after a sound beginning.
    scrambled.replace(200, 2000, 2000, 'x');
    folder.write("empty.ogg", "");
    folder.write("text.ogg", std::string(100, 'x'));
    folder.write("cut.ogg", whole.substr(0, whole.size() - 10));
    folder.write("scrambled.ogg", scrambled);
    ASSERT_TRUE(openDevice("dummy"));

    for (const char* name : {"absent.ogg", "empty.ogg", "text.ogg", "cut.ogg", "scrambled.ogg"}) {
        const support::LogCapture log;
        EXPECT_EQ(audio().playEffect(folder.path(name)), noEffect) << name;
        audio().playMusic(folder.path(name), true);
        EXPECT_FALSE(audio().isMusicPlaying()) << name;
        // Two messages for each file: one from the effect and one from the music.
        EXPECT_THAT(log.missing(), ElementsAre(HasSubstr(name), HasSubstr(name)));
    }
}

/// Plays through a device that writes to a file.
class RecordedAudioTest : public AudioTest {
protected:
    void SetUp() override
    {
        // SDL's disk driver reads the path of its output from this variable, so it must be set
        // before the device is opened.
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        ASSERT_TRUE(openDevice("disk"));
    }

    /// The samples, once every effect has ended.
    std::vector<std::int16_t> heard()
    {
        while (!playing().empty()) {
            std::this_thread::yield();
            // No game time is added, so it is the device's progress that ends the effects.
            audio().advance(0);
        }
        // Closed before the file is read, so that the recording is complete.
        audio().close();
        const std::string bytes = *readFile(recording);
        const std::span samples(reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / 2);
        // Copied out, because the span points into the local string of bytes.
        return {samples.begin(), samples.end()};
    }

    const std::string recording = folder.path("heard.raw");
    const std::string blip = writeTone(folder.path("blip.ogg"), 0.2);
};

TEST_F(RecordedAudioTest, AnEffectIsHeardToItsEndAtItsGainEvenWhenItIsUnloaded)
{
    ASSERT_NE(audio().playEffect(blip, false, 0.5f), noEffect);
    // The effect has only just started, so it must keep its decoded samples alive by itself.
    audio().unloadEffect(blip);

    const auto samples = heard();
    // A peak of 0.25 at a gain of 0.5 means that the tone itself peaks at half of full scale.
    EXPECT_NEAR(std::ranges::max(samples) / 32768.0, 0.25, 0.03);
    // Two channels of 44100 samples a second: 0.2 seconds are 17640 samples. The tolerance of 882
    // leaves room for zeros where the wave crosses the middle.
    EXPECT_NEAR(std::ranges::count_if(samples, [](int sample) { return sample != 0; }) / (2 * 44100.0), 0.2, 0.01);
}

TEST_F(RecordedAudioTest, ManyEffectsAtOnceDoNotClip)
{
    for (int i = 0; i < 6; ++i)
        audio().playEffect(blip, false, 1);

    const auto samples = heard();
    const int peak = std::ranges::max(samples);
    // Six tones that each peak at 0.5 add up to 3.0, three times full scale, so the mix has to be
    // held down, yet not to less than about one tone alone. The check below allows a tenth of the
    // 17640 samples near the peak, where a flattened wave would have about 5880.
    EXPECT_THAT(peak / 32768.0, testing::AllOf(testing::Gt(0.45), testing::Lt(0.99)));
    // A wave that is cut off stays at its top for a third of the time.
    EXPECT_LT(std::ranges::count_if(samples, [&](int sample) { return sample >= peak - 1; }), 2 * 44100 * 0.2 / 10);
}

TEST_F(AudioTest, MusicStartsOnADeviceAfterPausedMusicWasReplaced)
{
    ASSERT_TRUE(openDevice("dummy"));
    audio().playMusic(second, true);
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());

    // The pause belonged to the music before and must not carry over to its replacement.
    audio().playMusic(writeTone(folder.path("blip.ogg"), 0.1), false);
    EXPECT_TRUE(audio().isMusicPlaying());
    // It can end only if the device is really playing it.
    while (audio().isMusicPlaying()) {
        std::this_thread::yield();
        audio().advance(0);
    }
}

TEST_F(AudioTest, DecodedEffectsStayWithinTheirBudgetAndTheLeastUsedGoes)
{
    ASSERT_TRUE(openDevice("dummy"));
    constexpr std::size_t bytesPerSecond = 44100 * 4;
    // Room for two and a half seconds of stereo sound at two bytes a sample: two of the tones fit,
    // a third does not.
    EffectCache cache(bytesPerSecond * 5 / 2);
    // Weak pointers, so that the test can see a sound go without keeping it alive itself.
    const std::weak_ptr used = cache.get(second);
    const std::weak_ptr idle = cache.get(writeTone(folder.path("idle.ogg"), 1));
    // Asking again makes this the more recently used of the two, so the third tone drives out the
    // idle one.
    cache.get(second);
    cache.get(writeTone(folder.path("third.ogg"), 1));

    EXPECT_EQ(cache.bytes(), 2 * bytesPerSecond);
    EXPECT_FALSE(used.expired());
    EXPECT_TRUE(idle.expired());
}

} // namespace
} // namespace engine
