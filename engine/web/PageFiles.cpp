#include "engine/web/PageFiles.h"

#include "engine/render/Decoder.h"

#include <algorithm>
#include <utility>

namespace engine {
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
    for (auto file = files_.begin(); file != files_.end(); ++file)
        if (!std::exchange(file->second.isAsked, true)) {
            waiting_.push_back(file);
            ++pending_;
        }
    startWaiting();
    finishIfDone();
}

void PageFiles::startWaiting()
{
    // A file waits for all the room that a file may take, unless none is under way to give any back.
    const auto roomLeft = [&] { return maxBytes - std::min(bytes_ + promised_, maxBytes); };
    while (!waiting_.empty() && (roomLeft() >= maxFileBytes || (promised_ == 0 && roomLeft() > 0))) {
        auto& [url, file] = *waiting_.front();
        waiting_.pop_front();
        const std::size_t room = std::min(roomLeft(), maxFileBytes);
        promised_ += room;
        file.request = {url,
                        [this, &file, room](HttpResponse& response) {
                            promised_ -= room;
                            if (response.succeeded()) {
                                bytes_ += response.body.size();
                                file.content = std::move(response.body);
                                file.hasArrived = true;
                            }
                            if (file.hasArrived && file.isPicture)
                                file.size = measureForeign(file.content, pageDecodeLimits);
                            file.request = {};
                            --pending_;
                            startWaiting();
                            finishIfDone();
                        },
                        room};
    }
    // With the page's bytes all held, nothing more can come.
    if (promised_ == 0) {
        pending_ -= static_cast<int>(waiting_.size());
        waiting_.clear();
    }
}

void PageFiles::finishIfDone()
{
    if (pending_ == 0 && whenFetched_)
        std::exchange(whenFetched_, nullptr)();
}

void PageFiles::stopFetching()
{
    isClosed_ = true;
    waiting_.clear();
    promised_ = 0;
    for (auto& [url, file] : files_) {
        file.request = {};
        file.isAsked = true;
    }
    if (std::exchange(pending_, 0) > 0 && whenFetched_)
        std::exchange(whenFetched_, nullptr)();
}

} // namespace engine
