/*
 * Compresses a text repeated many times into one gzip stream, feeding the same copy to zlib each
 * time, so the repeated input never has to fit in memory.
 */
#include "tests/support/Gzip.h"

#include <zlib.h>

#include <array>

namespace support {

std::string gzipped(const std::string& text, int times)
{
    z_stream stream{};
    // A window of 2^15 and 16 more for the gzip wrapper.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    std::array<char, 1 << 16> buffer;
    // Runs once more than times: the extra round brings no input and finishes the stream.
    for (int i = 0; i <= times; ++i) {
        const bool isLast = i == times;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = isLast ? 0 : static_cast<uInt>(text.size());
        // A full buffer may mean that more output waits, so it is emptied until some room stays
        // free.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = buffer.size();
            deflate(&stream, isLast ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace support
