#include "engine/render/Decoder.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/PictureLayouts.h"
#include "tests/support/Process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using support::startPeakAfresh;
using support::statusBytes;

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

/// What the decoder made of a file, and how much more memory the process that judged it ever held. What it costs in
/// time the tour's benchmark shows.
struct Judgement {
    /// Whether the peak could be started afresh, without which the growth says nothing.
    bool peakStartedAfresh = false;
    bool measured = false;
    bool decoded = false;
    Size size;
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
        const auto most = static_cast<rlim_t>(statusBytes("VmSize:") + (3L << 30));
        const rlimit cap{most, most};
        setrlimit(RLIMIT_AS, &cap);
        startPeakAfresh();
        const long before = statusBytes("VmRSS:");
        Judgement judgement;
        judgement.peakStartedAfresh = statusBytes("VmHWM:") < before + (1 << 20);
        judgement.measured = measureForeign(bytes, limits).has_value();
        if (const std::optional<ForeignPicture> picture = judgeForeign(bytes, limits, fit)) {
            judgement.decoded = !picture->image.isEmpty();
            judgement.size = Size(picture->image.width, picture->image.height);
        }
        judgement.grownBytes = statusBytes("VmHWM:") - before;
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
    EXPECT_TRUE(judgement.peakStartedAfresh);
    return judgement;
}

TEST(DecoderTest, EveryCraftedFileIsJudgedWithoutTakingRoomForWhatItClaims)
{
    // Limits of a full-screen picture: 16 MB of pixels at the most.
    const DecodeLimits limits{.largest = {2560, 1600}};
    constexpr long pixelBytes = 2560L * 1600 * sizeof(Colour);
    const struct {
        std::vector<support::CraftedPicture> files;
        bool kept;
        long mostBytes;
    } tables[] = {
        // Refused by their header, or soon after it.
        {support::hostilePictures(), false, 8 << 20},
        // Kept for their 64 x 64 pixels: what they carry beside them is skipped unread, gigabytes of text included.
        {support::paddedPictures(), true, 8 << 20},
        // Refused at no more than what the pixels of a picture at the limits take, whatever else the file holds.
        {support::costlyPictures(), false, pixelBytes},
        // Refused once their last scan is read, or before the scan past the most work, at no more than an ordinary
        // file of their layout takes.
        {support::unfinishedPictures(), false, 4 * pixelBytes},
        {support::laboriousPictures(), false, 4 * pixelBytes},
    };
    for (const auto& [files, kept, mostBytes] : tables)
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            EXPECT_LE(bytes.size(), 4U << 20) << "more than a download may bring";
            const Judgement judgement = judgeApart(bytes, limits, limits.largest);
            EXPECT_EQ(judgement.decoded, kept);
            EXPECT_LT(judgement.grownBytes, mostBytes) << judgement.grownBytes / (1 << 20) << " MiB";
        }
}

/// The JPEG with an APP1 segment of that content in front of everything else.
std::string withApp1(const std::string& jpeg, const std::string& content)
{
    const std::size_t length = content.size() + 2;
    return jpeg.substr(0, 2) + "\xFF\xE1" + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) +
           content + jpeg.substr(2);
}

TEST(DecoderTest, AJpegIsTurnedByItsFirstWellMadeOrientationAndUprightForAnythingElse)
{
    using namespace std::string_literals;
    // Red on the left, green on the right, as stored.
    const std::string stored = support::jpegOf(halves(64, 32, red, green));
    // A directory of one entry, big-endian: tag, type, count, value.
    const auto exif = [](const std::string& entry) { return "Exif\0\0MM\0*\0\0\0\x08\0\x01"s + entry + "\0\0\0\0"s; };
    const std::string quarterRight = exif("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"s);
    const struct {
        const char* what;
        std::string content;
        bool turned;
    } cases[] = {
        {"a quarter to the right", quarterRight, true},
        {"the first of two", quarterRight, true},
        {"orientation 9", exif("\x01\x12\0\x03\0\0\0\x01\0\x09\0\0"s), false},
        {"a long where a short belongs", exif("\x01\x12\0\x04\0\0\0\x01\0\0\0\x06"s), false},
        {"two values", exif("\x01\x12\0\x03\0\0\0\x02\0\x06\0\x06"s), false},
        {"cut inside its entry", quarterRight.substr(0, 20), false},
        {"a directory past its end", "Exif\0\0MM\0*\x7F\xFF\xFF\xF0\0\x01"s, false},
        {"more entries than it holds", "Exif\0\0MM\0*\0\0\0\x08\xFF\xFF"s, false},
        {"no byte order", "Exif\0\0XX\0*\0\0\0\x08"s, false},
        {"XMP, not EXIF", "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>"s, false},
        {"empty", ""s, false},
    };
    for (const auto& [what, content, turned] : cases) {
        SCOPED_TRACE(what);
        // The second, upside down, comes after the first.
        const std::string second = exif("\x01\x12\0\x03\0\0\0\x01\0\x03\0\0"s);
        const std::string file = std::string_view(what) == "the first of two"
                                     ? withApp1(withApp1(stored, second), content)
                                     : withApp1(stored, content);
        EXPECT_EQ(measureForeign(file), turned ? Size(32, 64) : Size(64, 32));
        const Image decoded = decodeForeign(file);
        ASSERT_EQ(Size(decoded.width, decoded.height), turned ? Size(32, 64) : Size(64, 32));
        // Turned a quarter to the right, the stored left half shows at the top.
        EXPECT_THAT(decoded.at(5, 5), LooksLike(red));
        EXPECT_THAT(decoded.at(turned ? 26 : 58, turned ? 58 : 26), LooksLike(green));
    }

    // Reduced as it comes, each pixel goes where it shows.
    const Image reduced = decodeForeign(withApp1(stored, quarterRight), {}, {16, 32});
    ASSERT_EQ(Size(reduced.width, reduced.height), Size(16, 32));
    EXPECT_THAT(reduced.at(8, 4), LooksLike(red));
    EXPECT_THAT(reduced.at(8, 28), LooksLike(green));

    // The limits are those of the picture as it shows: 1600 x 2560 stored, turned, is a full screen.
    const std::string tall = support::jpegIn(support::noise(256, 160), {.orientation = 6});
    EXPECT_EQ(measureForeign(tall, {.largest = {256, 160}}), Size(256, 160));
    EXPECT_FALSE(measureForeign(tall, {.largest = {160, 256}}).has_value());
}

TEST(DecoderTest, EveryOrdinaryPictureAtTheLargestSidesIsKeptForWhatItsPixelsCost)
{
    const DecodeLimits limits{.largest = {2560, 1600}};
    constexpr long pixelBytes = 2560L * 1600 * sizeof(Colour);
    for (const auto& [name, bytes] : support::ordinaryPictures(2560, 1600)) {
        SCOPED_TRACE(name);
        const Judgement judgement = judgeApart(bytes, limits, limits.largest);
        EXPECT_TRUE(judgement.measured && judgement.decoded);
        EXPECT_EQ(judgement.size, Size(2560, 1600));
        // The picture itself, and what a progressive file keeps of its coefficients until its last scan: 2 bytes a
        // pixel for each full component, so 8 for four inks. An interlaced file keeps its passes, 4 bytes a pixel.
        // The rest is room for the sanitizers' own, which add an eighth.
        EXPECT_LT(judgement.grownBytes, 4 * pixelBytes) << judgement.grownBytes / (1 << 20) << " MiB";
    }
}

TEST(DecoderTest, EveryOrdinaryLayoutComesOutAsItWasDrawn)
{
    const Image drawn = support::illustration(240, 160);
    const std::vector<support::CraftedPicture> files = support::ordinaryPictures(240, 160);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const Image decoded = decodeForeign(bytes);
        ASSERT_EQ(Size(decoded.width, decoded.height), Size(240, 160));
        const bool grey = name.starts_with("grey");
        const bool clearCorner = name.ends_with(".png");
        // Inside the bands and checks, away from the edges that a JPEG blurs.
        for (const auto& [x, y] : {std::pair{70, 15}, {20, 100}, {130, 60}, {220, 140}}) {
            Colour wanted = drawn.at(x, y);
            if (grey) {
                const auto luma = static_cast<std::uint8_t>((wanted.r * 77 + wanted.g * 150 + wanted.b * 29) >> 8);
                wanted = {luma, luma, luma, 255};
            }
            EXPECT_THAT(decoded.at(x, y), LooksLike(wanted)) << "at " << x << ", " << y;
            EXPECT_EQ(decoded.at(x, y).a, 255);
        }
        EXPECT_EQ(decoded.at(5, 5).a, clearCorner ? 0 : 255);
    }
}

/// The JPEG without the Huffman tables in front of its first scan, as frames of motion JPEG are stored.
std::string withoutHuffmanTables(const std::string& jpeg)
{
    std::string kept = jpeg.substr(0, 2);
    for (std::size_t at = 2; at + 4 <= jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xDA)
            return kept + jpeg.substr(at);
        const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2]) << 8 |
                                                            static_cast<unsigned char>(jpeg[at + 3]));
        if (marker != 0xC4)
            kept += jpeg.substr(at, 2 + length);
        at += 2 + length;
    }
    return kept;
}

TEST(DecoderTest, AJpegWithoutItsHuffmanTablesIsKeptOnlyWhereItWasCodedWithTheStandardOnes)
{
    // The standard tables are what such a file is coded with; a file coded with tables of its own is damaged without
    // them, and fails on its data.
    const Image picture = support::noise(64, 64);
    const std::string standard = withoutHuffmanTables(support::jpegOf(picture));
    ASSERT_EQ(standard.find("\xFF\xC4"), std::string::npos);
    const Image decoded = decodeForeign(standard);
    EXPECT_EQ(decoded.pixels, decodeForeign(support::jpegOf(picture)).pixels);
    EXPECT_FALSE(decoded.isEmpty());
    EXPECT_TRUE(decodeForeign(withoutHuffmanTables(support::jpegIn(picture, {.progressive = true}))).isEmpty());
}

TEST(DecoderTest, APictureOfMoreScansThanTheLimitIsRefusedByTheSameRead)
{
    const std::string scans = support::jpegIn(support::noise(64, 64), {.everyCoefficientApart = true});
    EXPECT_EQ(measureForeign(scans), Size(64, 64));
    EXPECT_FALSE(judgeForeign(scans).has_value());
    EXPECT_TRUE(judgeForeign(scans, {.maxScans = 200}).has_value());

    // Past the limits the header is refused; within them, what libjpeg skips to reach the large frame is damage.
    const auto files = support::hostilePictures();
    const auto hidden = std::ranges::find(files, "hidden-frame.jpg", &support::CraftedPicture::name);
    ASSERT_NE(hidden, files.end());
    EXPECT_FALSE(measureForeign(hidden->bytes).has_value());
    EXPECT_FALSE(measureForeign(hidden->bytes, {.largest = {16000, 16000}}).has_value());
}

TEST(DecoderTest, WhatWouldTakeMoreThanTheWorkingLimitBesideItsPixelsIsRefusedByItsHeader)
{
    // 2 bytes a sample of every component for a JPEG of several scans, 4 bytes a pixel for an interlaced PNG: about
    // 1.5 and 1 MiB here. One scan, or rows that come in order, take a few rows.
    const Image picture = support::noise(512, 512);
    const DecodeLimits limits{.maxWorkingBytes = 1 << 19};
    const std::string progressive = support::jpegIn(picture, {.subsampled = false, .progressive = true});
    const std::string interlaced = support::interlacedPngOf(picture);
    for (const std::string& file : {progressive, interlaced}) {
        EXPECT_FALSE(measureForeign(file, limits).has_value());
        EXPECT_TRUE(decodeForeign(file, limits).isEmpty());
        EXPECT_FALSE(decodeForeign(file, {.maxWorkingBytes = 8 << 20}).isEmpty());
    }
    for (const std::string& file : {support::jpegOf(picture), support::pngOf(picture)})
        EXPECT_FALSE(decodeForeign(file, limits).isEmpty());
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

        // The judgement gives the size the picture came at beside the pixels it was reduced to.
        const std::optional<ForeignPicture> judged = judgeForeign(file, {}, {100, 100});
        ASSERT_TRUE(judged.has_value());
        EXPECT_EQ(judged->size, Size(800, 400));
        EXPECT_EQ(Size(judged->image.width, judged->image.height), Size(100, 50));
    }

    // Clear pixels lend no colour: red and clear in a fine check come out as half-transparent red, not dark red.
    Image check = Image::filled(64, 64, clear);
    for (int y = 0; y < 64; ++y)
        for (int x = (y % 2); x < 64; x += 2)
            check.at(x, y) = red;
    const Image reduced = decodeForeign(support::pngOf(check), {}, {8, 8});
    EXPECT_THAT(reduced.pixels, Each(Colour{255, 0, 0, 128}));
}

/// How often the decoder has asked whether to give up, and the answer after which it is told yes.
int askedToGiveUp = 0;
int yesAfter = 0;

bool givesUpAfterSomeRows()
{
    return ++askedToGiveUp > yesAfter;
}

TEST(DecoderTest, ADecodingIsGivenUpAtTheRowThatItHasComeTo)
{
    // Every layout asks at least once for each row that it gives, and once told yes asks nothing more.
    const Image picture = support::noise(64, 256);
    const std::vector<std::pair<std::string, std::string>> files{
        {"png", support::pngOf(picture)},
        {"interlaced png", support::interlacedPngOf(picture)},
        {"jpeg", support::jpegOf(picture)},
        {"progressive jpeg", support::jpegIn(picture, {.progressive = true})},
    };
    const DecodeLimits limits{.givesUp = givesUpAfterSomeRows};
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        askedToGiveUp = 0;
        yesAfter = std::numeric_limits<int>::max();
        ASSERT_FALSE(decodeForeign(file, limits).isEmpty());
        const int asked = askedToGiveUp;
        EXPECT_GE(asked, picture.height);
        for (const int after : {0, asked / 2, asked - 1}) {
            askedToGiveUp = 0;
            yesAfter = after;
            EXPECT_TRUE(decodeForeign(file, limits).isEmpty()) << "told yes after " << after;
            EXPECT_EQ(askedToGiveUp, after + 1);
        }
    }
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
