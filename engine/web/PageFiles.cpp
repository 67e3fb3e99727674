#include "engine/web/PageFiles.h"

#include "engine/render/Decoder.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// Style sheets can import one another without end.
constexpr std::size_t maxFiles = 100;
/// What all the files of a page may come to, before they are decoded.
constexpr std::size_t maxBytes = 24 << 20;

} // namespace

PageFiles::File* PageFiles::wanted(const std::string& url, bool isPicture)
{
    const auto known = files_.find(url);
    if (known != files_.end())
        return known->second.hasArrived ? &known->second : nullptr;
    if (!isClosed_ && isWebAddress(url) && files_.size() < maxFiles)
        files_.emplace(url, File{.isPicture = isPicture});
    return nullptr;
}

bool PageFiles::wantsMore() const
{
    return std::ranges::any_of(files_, [](const auto& file) { return !file.second.isAsked; });
}

void PageFiles::fetch(std::function<void()> whenFetched)
{
    whenFetched_ = std::move(whenFetched);
    for (auto& [url, file] : files_) {
        if (std::exchange(file.isAsked, true))
            continue;
        ++pending_;
        const std::size_t room = maxBytes - std::min(bytes_, maxBytes);
        file.request = {url,
                        [this, &file](const HttpResponse& response) {
                            if (response.succeeded() && bytes_ + response.body.size() <= maxBytes) {
                                file.content = response.body;
                                file.hasArrived = true;
                                bytes_ += response.body.size();
                            }
                            if (file.hasArrived && file.isPicture)
                                file.size = measureForeign(file.content);
                            file.request = {};
                            if (--pending_ == 0)
                                std::exchange(whenFetched_, nullptr)();
                        },
                        std::min(room, HttpRequest::defaultMaxBytes)};
    }
    if (pending_ == 0)
        std::exchange(whenFetched_, nullptr)();
}

void PageFiles::stopFetching()
{
    isClosed_ = true;
    for (auto& [url, file] : files_) {
        file.request = {};
        file.isAsked = true;
    }
    if (std::exchange(pending_, 0) > 0 && whenFetched_)
        std::exchange(whenFetched_, nullptr)();
}

} // namespace engine
