#pragma once

#include "engine/net/Http.h"
#include "engine/render/Texture.h"

#include <map>
#include <optional>

namespace engine {

/// The pictures and style sheets of one page. The worker that reads the page asks for them, and learns what has
/// arrived; the main thread fetches what was asked for in between, while the worker leaves them alone. One that fails
/// or comes too late stays empty.
class PageFiles {
public:
    struct File {
        HttpRequest request{};
        bool isPicture = false;
        bool isAsked = false;
        bool hasArrived = false;
        /// Of a picture, only until it is decoded.
        std::string content{};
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

    /// Fetches what has been asked for, and calls `whenFetched` once none of it is under way any more.
    void fetch(std::function<void()> whenFetched);
    bool isFetching() const { return pending_ > 0; }
    /// What is still under way is left out, and so is anything asked for from now on.
    void stopFetching();

private:
    std::map<std::string, File> files_;
    int pending_ = 0;
    std::size_t bytes_ = 0;
    bool isClosed_ = false;
    std::function<void()> whenFetched_;
};

} // namespace engine
