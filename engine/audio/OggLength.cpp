/*
 * Finds a sound's length without decoding it. `takePage` walks the file page by page: the first
 * must hold the Vorbis identification header, which has the sample rate, and the one flagged as
 * last has the final sample position. Their quotient is the length: 441000 samples at 44100 a
 * second last 10 seconds.
 */
#include "engine/audio/OggLength.h"

#include <cstdint>

namespace engine {

namespace {

struct Page {
    std::string_view body;
    std::uint64_t samplesSoFar;
    bool isLast;
};

std::uint64_t littleEndian(std::string_view bytes)
{
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        value = value << 8 | static_cast<unsigned char>(*byte);
    return value;
}

/// Takes one page off the front of `rest`.
std::optional<Page> takePage(std::string_view& rest)
{
    constexpr std::size_t flagsAt = 5, positionAt = 6, segmentCountAt = 26, segmentsAt = 27;
    constexpr int endOfStream = 4;
    if (rest.size() < segmentsAt || !rest.starts_with("OggS"))
        return std::nullopt;

    const std::size_t segments = static_cast<unsigned char>(rest[segmentCountAt]);
    std::size_t bodySize = 0;
    // Segment sizes of 255, 255 and 10 make a body of 520 bytes, starting at 27 + 3 = 30. When the
    // table itself is cut short, the size check below fails.
    for (const unsigned char segmentSize : rest.substr(segmentsAt, segments))
        bodySize += segmentSize;
    const std::size_t bodyAt = segmentsAt + segments;
    if (rest.size() < bodyAt + bodySize)
        return std::nullopt;

    const Page page{rest.substr(bodyAt, bodySize), littleEndian(rest.substr(positionAt, 8)),
                    (rest[flagsAt] & endOfStream) != 0};
    rest.remove_prefix(bodyAt + bodySize);
    return page;
}

} // namespace

std::optional<float> oggLength(std::string_view file)
{
    constexpr std::size_t rateAt = 12, rateSize = 4;
    auto page = takePage(file);
    if (!page || !page->body.starts_with("\1vorbis") || page->body.size() < rateAt + rateSize)
        return std::nullopt;
    const std::uint64_t rate = littleEndian(page->body.substr(rateAt, rateSize));

    // A damaged or incomplete page leaves `page` empty, which ends the walk without a length.
    while (page && !page->isLast)
        page = takePage(file);
    if (!page || rate == 0 || page->samplesSoFar == 0)
        return std::nullopt;
    return static_cast<float>(page->samplesSoFar) / static_cast<float>(rate);
}

} // namespace engine
