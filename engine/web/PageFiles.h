#pragma once

#include "engine/base/Worker.h"
#include "engine/net/Http.h"
#include "engine/render/Decoder.h"
#include "engine/render/Texture.h"

#include <map>
#include <optional>

namespace engine {

/// How the pictures of a page are measured and decoded: one that would take more than this beside its pixels to
/// decode is left out, so that a page's pictures cost it no more than a few screens' worth of memory, and one that
/// is being decoded for a reading that has been abandoned is given up at its next row.
inline constexpr DecodeLimits pageDecodeLimits{.maxWorkingBytes = 16 << 20, .givesUp = jobAbandoned};

/// The pictures and style sheets of one page. The worker that reads the page asks for them, and learns what has
/// arrived; the main thread fetches what was asked for in between, while the worker leaves them alone. One that fails
/// or comes too late stays empty.
class PageFiles {
public:
    /// Style sheets can import one another without end.
    static constexpr std::size_t maxFiles = 100;
    /// What all the files of a page may come to, before they are decoded, and each of them: what it takes to draw a
    /// page's pictures (all of them together a screen's worth) from files as servers compress them.
    static constexpr std::size_t maxBytes = 8 << 20;
    static constexpr std::size_t maxFileBytes = 2 << 20;

    struct File {
        HttpRequest request{};
        bool isPicture = false;
        bool isAsked = false;
        bool hasArrived = false;
        /// Of a picture, only until it is decoded.
        std::string content{};
        /// What the content took of the page's bytes, which stays taken for the page's life.
        BodyRoom room{};
        /// Of a picture, as its header gives it, once it has arrived.
        std::optional<Size> size{};
        /// Of a picture, once it has been decoded at the size at which it shows.
        std::shared_ptr<Texture> texture{};
    };

    /// Null until it has arrived, and for what never will; the file is fetched afterwards if it is new.
    File* wanted(const std::string& url, bool isPicture);
    /// Whether the reader has asked for files that have not been fetched yet.
    bool wantsMore() const;
    std::map<std::string, File>& all() { return files_; }

    /// Fetches what has been asked for, all of it at once, and calls `whenFetched` once none of it is under way any
    /// more. The files take from the page's bytes as they come in, so that what has come of them, held or under way,
    /// never comes to more than the page's budget; a file that finds none left fails.
    void fetch(std::function<void()> whenFetched);
    bool isFetching() const { return pending_ > 0; }
    /// What is still under way is left out, and so is anything asked for from now on.
    void stopFetching();

private:
    void finishIfDone();

    std::map<std::string, File> files_;
    int pending_ = 0;
    HttpRequest::SharedBytes bytesLeft_ = std::make_shared<std::atomic<std::size_t>>(maxBytes);
    bool isClosed_ = false;
    std::function<void()> whenFetched_;
};

} // namespace engine
