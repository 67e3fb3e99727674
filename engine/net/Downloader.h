#pragma once

#include "engine/net/Http.h"

namespace engine {

/// Fetches one file in the background. An earlier file at the path is replaced only by a complete, successful answer
/// that the check accepts. Destroying the downloader abandons the download.
class Downloader {
public:
    using Handler = std::function<void(bool stored)>;
    /// Judges a complete answer before it is stored, on the main thread. None takes every answer.
    using Check = std::function<bool(std::string_view body)>;

    /// Makes the folder of `path` if need be. `onDone` runs on the main thread and may destroy the downloader.
    Downloader(const std::string& url, const std::string& path, std::size_t maxBytes, Handler onDone,
               Check accept = {});

private:
    HttpRequest request_;
};

} // namespace engine
