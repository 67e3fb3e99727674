#pragma once

#include "engine/net/Http.h"

namespace engine {

class Worker;

/// Fetches one file in the background. An earlier file is replaced only by a complete, successful answer that the check
/// accepts. Destroying the downloader abandons the download.
class Downloader {
public:
    using Handler = std::function<void(bool stored)>;
    /// Judges a complete answer before it is stored. It runs on a worker, so it may touch only what it holds itself; if
    /// it throws, out of memory included, the answer is refused.
    using Check = std::function<bool(std::string_view body)>;
    /// Stores an accepted answer, on the same worker; false when it could not.
    using Store = std::function<bool(std::string_view body)>;

    /// Every complete answer is judged on `judge` and stored there too, away from the frames. `onDone` runs on the main
    /// thread and may destroy the downloader. The worker outlives the downloader. The body takes from `shared`, when it
    /// is given, from its first bytes until it has been judged and stored.
    Downloader(const std::string& url, Store store, std::size_t maxBytes, Handler onDone, Worker& judge, Check accept,
               SharedBytes shared = nullptr);
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    /// After a failure: whether it was for want of room in what it shares, so that it may be asked for again later.
    bool lackedRoom() const { return lackedRoom_; }

private:
    bool lackedRoom_ = false;
    /// Lets the verdict of an abandoned download go unheard. Made before the request, which holds it weakly.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    HttpRequest request_;
};

} // namespace engine
