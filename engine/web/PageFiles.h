#pragma once

#include "engine/net/Http.h"
#include "engine/render/Texture.h"

#include <map>

namespace engine {

/// The pictures and style sheets of one page, fetched as they are first asked for. One that fails stays empty.
class PageFiles {
public:
    const std::string& text(const std::string& url) { return fetch(url, false).text; }
    /// Null until it has arrived.
    const Texture* picture(const std::string& url) { return fetch(url, true).picture.get(); }

    bool isFetching() const { return pending_ > 0; }
    /// Has `function` called once, when nothing is under way any more.
    void whenFetched(std::function<void()> function) { whenFetched_ = std::move(function); }

private:
    struct File {
        HttpRequest request;
        std::string text;
        std::shared_ptr<Texture> picture;
    };

    const File& fetch(const std::string& url, bool isPicture);

    std::map<std::string, File> files_;
    int pending_ = 0;
    std::function<void()> whenFetched_;
};

} // namespace engine
