#pragma once

#include "engine/net/Http.h"

namespace engine {

/// Fetches one file in the background. An earlier file at the path is replaced only by a complete, successful answer.
/// Destroying the downloader abandons the download.
class Downloader {
public:
    using Handler = std::function<void(bool stored)>;

    /// Makes the folder of `path` if need be. `onDone` runs on the main thread and may destroy the downloader.
    Downloader(const std::string& url, const std::string& path, std::size_t maxBytes, Handler onDone);

private:
    HttpRequest request_;
};

} // namespace engine
