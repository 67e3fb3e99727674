/*
 * Walks an archive with minizip, which here only finds entries and hands over their raw bytes;
 * deciphering, inflating and checking are done in this code. `extract` pulls pieces from
 * `RawEntry`, passes deflated ones through `Inflater`, and counts and checksums the result on its
 * way to the caller's sink. The archive handle holds the current entry, which `nextEntry` moves
 * and `entryName` and `extract` work on.
 */
#include "engine/platform/Zip.h"

#include "engine/platform/Files.h"

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

#include <minizip/unzip.h>

// It needs zlib's types, and comes with functions for writing that we do not use.
#include <minizip/crypt.h>

namespace engine {
namespace {

constexpr std::size_t pieceSize = 8192;
constexpr std::size_t nameBufferSize = 512;
// Bit 0 of an entry's general purpose flags.
constexpr unsigned long encryptedFlag = 1;
constexpr int storedMethod = 0;

/// The traditional cipher. We apply it ourselves because Debian builds minizip without it.
class Cipher {
public:
    /// Random bytes in front of an entry's data.
    static constexpr std::size_t headerSize = 12;

    explicit Cipher(const std::string& password)
    {
        std::copy_n(get_crc_table(), table_.size(), table_.begin());
        init_keys(password.c_str(), keys_, table_.data());
    }

    // Each deciphered byte changes the keys, so an entry's bytes must pass through once and in
    // order, the header included.
    void decipher(std::span<char> bytes)
    {
        for (char& byte : bytes) {
            // `zdecode` is a macro that assigns to its argument, hence a variable of its own. The
            // unsigned cast keeps bytes from 128 up from turning negative.
            int value = static_cast<unsigned char>(byte);
            byte = static_cast<char>(zdecode(keys_, table_.data(), value));
        }
    }

private:
    /// Versions of minizip differ in the width of the table that they expect.
    template <class Entry>
    static Entry tableEntry(int (*)(unsigned long*, const Entry*));

    // `tableEntry` is never called, only asked for its type, which is deduced from the second
    // parameter of `decrypt_byte`.
    std::array<decltype(tableEntry(decrypt_byte)), 256> table_;
    unsigned long keys_[3];
};

/// The current entry's bytes as they lie in the archive, deciphered.
class RawEntry {
public:
    // The last argument asks for raw data, so minizip does not inflate. If opening fails, the
    // first `read` reports it.
    explicit RawEntry(unzFile archive) : archive_(archive) { unzOpenCurrentFile2(archive, nullptr, nullptr, 1); }
    ~RawEntry() { unzCloseCurrentFile(archive_); }
    RawEntry(const RawEntry&) = delete;
    RawEntry& operator=(const RawEntry&) = delete;

    // Must come before any other `read`: deciphering the header brings the keys to where the data
    // starts. A wrong password is not noticed here, but later, when inflating or the final checks
    // fail.
    bool unlock(const std::string& password)
    {
        cipher_.emplace(password);
        const auto header = read(Cipher::headerSize);
        return header && header->size() == Cipher::headerSize;
    }

    /// Empty at the end, nothing on a failure. Valid until the next call.
    std::optional<std::string_view> read(std::size_t most = pieceSize)
    {
        // `most` must not exceed `pieceSize`, the size of the buffer.
        const int count = unzReadCurrentFile(archive_, buffer_, most);
        if (count < 0)
            return std::nullopt;
        if (cipher_)
            cipher_->decipher(std::span(buffer_, count));
        return std::string_view(buffer_, count);
    }

private:
    unzFile archive_;
    std::optional<Cipher> cipher_;
    char buffer_[pieceSize];
};

class Inflater {
public:
    // Negative window bits mean bare deflate data without a zlib header, which is how zip stores
    // it.
    Inflater() { inflateInit2(&stream_, -MAX_WBITS); }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool feed(std::string_view input, const ZipReader::Sink& sink)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream_.avail_in = input.size();
        // A full output buffer may mean that more is waiting: 20000 bytes come out as 8192, 8192
        // and 3616. When the output ends exactly on a full buffer, the extra round makes no
        // progress, so Z_BUF_ERROR is no failure and the sink may get an empty piece.
        do {
            char output[pieceSize];
            stream_.next_out = reinterpret_cast<Bytef*>(output);
            stream_.avail_out = sizeof output;
            const int status = inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return false;
            if (!sink({output, sizeof output - stream_.avail_out}))
                return false;
        } while (stream_.avail_out == 0);
        return true;
    }

private:
    z_stream stream_{};
};

/// minizip refuses an archive without entries, which is a closing record of zeros and nothing else.
bool isEmptyArchive(const std::string& path)
{
    // The record is 22 bytes, four of signature and 18 zeros. A file that cannot be read compares
    // unequal.
    return readFile(path) == "PK\5\6" + std::string(18, '\0');
}

} // namespace

ZipReader::ZipReader(const std::string& path)
    : archive_(unzOpen(systemPath(path).c_str()), unzClose), isEmpty_(!archive_ && isEmptyArchive(path))
{
}

std::optional<int> ZipReader::entryCount() const
{
    if (isEmpty_)
        return 0;
    unz_global_info info;
    if (unzGetGlobalInfo(archive_.get(), &info) != UNZ_OK)
        return std::nullopt;
    return static_cast<int>(info.number_entry);
}

bool ZipReader::nextEntry()
{
    // False after the last entry as well as on a failure.
    return unzGoToNextFile(archive_.get()) == UNZ_OK;
}

std::optional<std::string> ZipReader::entryName() const
{
    unz_file_info info;
    char name[nameBufferSize]{};
    // One byte is held back for the closing zero. A name of 600 bytes is cut to 511 and one with a
    // zero byte reads shorter, so neither matches the recorded length.
    if (unzGetCurrentFileInfo(archive_.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
        std::string_view(name).size() != info.size_filename)
        return std::nullopt;
    return name;
}

// The sink may have received pieces before a failure shows, so on false the caller must discard
// them.
bool ZipReader::extract(const std::string& password, const Sink& sink)
{
    unz_file_info info;
    if (unzGetCurrentFileInfo(archive_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        (info.compression_method != storedMethod && info.compression_method != Z_DEFLATED))
        return false;
    RawEntry entry(archive_.get());
    if ((info.flag & encryptedFlag) && !entry.unlock(password))
        return false;

    uLong size = 0;
    uLong checksum = 0;
    const Sink checkedSink = [&](std::string_view piece) {
        size += piece.size();
        checksum = crc32(checksum, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
        // An entry that outgrows its declared size stops here: with 10000 declared, a second piece
        // of 8192 makes 16384 and never reaches the sink.
        return size <= info.uncompressed_size && sink(piece);
    };

    Inflater inflater;
    while (const auto piece = entry.read()) {
        // The only way to succeed; a deflate stream that is cut short fails on its size or
        // checksum.
        if (piece->empty())
            return size == info.uncompressed_size && checksum == info.crc;
        if (!(info.compression_method == storedMethod ? checkedSink(*piece) : inflater.feed(*piece, checkedSink)))
            return false;
    }
    return false;
}

std::optional<std::string> ZipReader::readEntry(const std::string& password)
{
    std::string bytes;
    const auto append = [&](std::string_view piece) {
        bytes += piece;
        return true;
    };
    if (!extract(password, append))
        return std::nullopt;
    return bytes;
}

} // namespace engine
