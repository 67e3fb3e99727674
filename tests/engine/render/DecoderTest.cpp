#include "engine/render/Decoder.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/PictureFiles.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

using colours::clear;
using testing::Each;

constexpr Colour red{255, 0, 0, 255};
constexpr Colour green{0, 255, 0, 255};

/// Left half `left`, right half `right`.
Image halves(int width, int height, Colour left, Colour right)
{
    Image image = Image::filled(width, height, left);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.at(x, y) = right;
    return image;
}

long peakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024;
}

long addressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:"))
            return std::stol(line.substr(7)) * 1024;
    return 0;
}

/// What the decoder made of a file, and how much more memory the process that judged it ever held.
struct Judgement {
    bool measured = false;
    bool decoded = false;
    long grownBytes = 0;
};

/// Judges the file in a child process, so that a decoder that takes room for what a header claims shows it in the
/// child's peak, and cannot take the test down with it.
Judgement judgeApart(const std::string& bytes, const DecodeLimits& limits, Size fit)
{
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The machine is spared whatever the decoder does: it has a few gigabytes more address space at the most.
        const auto most = static_cast<rlim_t>(addressSpaceBytes() + (3L << 30));
        const rlimit cap{most, most};
        setrlimit(RLIMIT_AS, &cap);
        const long before = peakBytes();
        Judgement judgement{measureForeign(bytes, limits).has_value(), !decodeForeign(bytes, limits, fit).isEmpty()};
        judgement.grownBytes = peakBytes() - before;
        const bool written = write(channel[1], &judgement, sizeof judgement) == sizeof judgement;
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    Judgement judgement;
    const bool read = ::read(channel[0], &judgement, sizeof judgement) == sizeof judgement;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(read && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the judging process died";
    return judgement;
}

TEST(DecoderTest, EveryCraftedFileIsRefusedWithoutTakingRoomForWhatItClaims)
{
    // Limits of a full-screen picture: 16 MB of pixels at the most.
    const DecodeLimits limits{.largest = {2560, 1600}};
    for (const auto& [name, bytes] : support::hostilePictures()) {
        SCOPED_TRACE(name);
        EXPECT_LT(bytes.size(), 256U << 10);
        const Judgement judgement = judgeApart(bytes, limits, limits.largest);
        EXPECT_FALSE(judgement.decoded);
        EXPECT_LT(judgement.grownBytes, 8 << 20);
    }
}

TEST(DecoderTest, ACraftedFileIsRefusedByTheSameReadWhateverTheLimits)
{
    // Past the limits the header is refused; within them the pixels turn out to be missing.
    const auto files = support::hostilePictures();
    const auto scans = std::ranges::find(files, "thousands-of-scans.jpg", &support::CraftedPicture::name);
    ASSERT_NE(scans, files.end());
    EXPECT_EQ(measureForeign(scans->bytes), Size(64, 64));
    EXPECT_TRUE(decodeForeign(scans->bytes).isEmpty());
    EXPECT_FALSE(decodeForeign(scans->bytes, {.maxScans = 10'000}).isEmpty());

    const auto hidden = std::ranges::find(files, "hidden-frame.jpg", &support::CraftedPicture::name);
    ASSERT_NE(hidden, files.end());
    EXPECT_FALSE(measureForeign(hidden->bytes).has_value());
    EXPECT_EQ(measureForeign(hidden->bytes, {.largest = {16000, 16000}}), Size(16000, 16000));
}

TEST(DecoderTest, BothFormatsDecodeToTheirPixelsInEveryLayout)
{
    const Image picture = support::noise(37, 23);
    for (const std::string& file : {support::pngOf(picture), support::interlacedPngOf(picture)}) {
        EXPECT_EQ(measureForeign(file), Size(37, 23));
        const Image decoded = decodeForeign(file);
        EXPECT_EQ(Size(decoded.width, decoded.height), Size(37, 23));
        EXPECT_EQ(decoded.pixels, picture.pixels);
    }

    const Image twoColours = halves(64, 32, red, green);
    for (const std::string& file : {support::jpegOf(twoColours), support::cmykJpegOf(twoColours)}) {
        const Image decoded = decodeForeign(file);
        ASSERT_EQ(Size(decoded.width, decoded.height), Size(64, 32));
        EXPECT_THAT(decoded.at(5, 5), LooksLike(red));
        EXPECT_THAT(decoded.at(58, 26), LooksLike(green));
    }
}

TEST(DecoderTest, APictureComesOutReducedToFitAndNeverEnlarged)
{
    const Image twoColours = halves(800, 400, red, green);
    for (const std::string& file : {support::jpegOf(twoColours), support::pngOf(twoColours)}) {
        const Image reduced = decodeForeign(file, {}, {100, 100});
        ASSERT_EQ(Size(reduced.width, reduced.height), Size(100, 50));
        EXPECT_THAT(reduced.at(10, 25), LooksLike(red));
        EXPECT_THAT(reduced.at(90, 25), LooksLike(green));

        const Image whole = decodeForeign(file, {}, {4000, 4000});
        EXPECT_EQ(Size(whole.width, whole.height), Size(800, 400));
    }

    // Clear pixels lend no colour: red and clear in a fine check come out as half-transparent red, not dark red.
    Image check = Image::filled(64, 64, clear);
    for (int y = 0; y < 64; ++y)
        for (int x = (y % 2); x < 64; x += 2)
            check.at(x, y) = red;
    const Image reduced = decodeForeign(support::pngOf(check), {}, {8, 8});
    EXPECT_THAT(reduced.pixels, Each(Colour{255, 0, 0, 128}));
}

TEST(DecoderTest, AValidPictureLargerThanTheLimitsIsRefusedByItsHeader)
{
    const std::string file = support::pngOf(halves(300, 200, red, green));
    EXPECT_EQ(measureForeign(file, {.largest = {300, 200}}), Size(300, 200));
    EXPECT_FALSE(measureForeign(file, {.largest = {299, 4000}}).has_value());
    EXPECT_TRUE(decodeForeign(file, {.largest = {4000, 199}}).isEmpty());
}

TEST(DecoderTest, AFittedSizeKeepsTheProportions)
{
    const struct {
        Size size;
        Size fit;
        Size fitted;
    } cases[] = {
        {{4000, 2000}, {2560, 1600}, {2560, 1280}},
        {{1000, 3000}, {2560, 1600}, {533, 1600}},
        {{100, 50}, {2560, 1600}, {100, 50}},
        {{1000, 19}, {130, 147}, {130, 2}},
        {{5000, 1}, {10, 10}, {10, 1}},
    };
    for (const auto& [size, fit, fitted] : cases)
        EXPECT_EQ(fittedSize(size, fit), fitted) << size.width << " x " << size.height;
}

} // namespace
} // namespace engine
