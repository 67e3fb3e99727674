#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Reads a zip archive entry by entry: stored or deflated, plain or under the format's traditional password.
class ZipReader {
public:
    /// Takes the next piece of an entry. Returning false gives up.
    using Sink = std::function<bool(std::string_view piece)>;

    /// Starts at the first entry.
    explicit ZipReader(const std::string& path);

    /// Nothing when the archive could not be opened. Every other function then fails too.
    std::optional<int> entryCount() const;
    bool nextEntry();

    /// Nothing when the name cannot be read, holds a zero byte or is longer than 511 bytes.
    std::optional<std::string> entryName() const;
    /// True when the whole entry went to `sink` and its size and checksum are right.
    bool extract(const std::string& password, const Sink& sink);
    std::optional<std::string> readEntry(const std::string& password = {});

private:
    std::unique_ptr<void, int (*)(void*)> archive_;
    bool isEmpty_;
};

} // namespace engine
