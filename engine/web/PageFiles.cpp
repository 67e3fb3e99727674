/*
 * Keeps one entry for each address that a page asks for and takes it from wanted to asked to
 * arrived. New addresses are entered by wanted(), fetch() starts a request for those not yet asked
 * for, and each answer counts pending_ down until the waiting function is called. A failed file
 * keeps its entry, so it is not requested again.
 */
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
    // With 100 entries held, a new address is not entered, though known ones are still found.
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
        // The reference to the entry stays good, as a map's entries do not move when others are
        // added.
        file.request = {url,
                        [this, &file](HttpResponse& response) {
                            if (response.succeeded()) {
                                file.content = std::move(response.body);
                                file.room = std::move(response.room);
                                file.hasArrived = true;
                            }
                            if (file.hasArrived && file.isPicture)
                                file.size = measureForeign(file.content, pageDecodeLimits);
                            file.request = {};
                            --pending_;
                            finishIfDone();
                        },
                        maxFileBytes, Redirects::Follow, bytesLeft_};
    }
    // Ends the fetch when there was nothing new to ask for.
    finishIfDone();
}

void PageFiles::finishIfDone()
{
    // Emptied before the call, so that the function runs once and may itself start another
    // fetch().
    if (pending_ == 0 && whenFetched_)
        std::exchange(whenFetched_, nullptr)();
}

void PageFiles::stopFetching()
{
    isClosed_ = true;
    for (auto& [url, file] : files_) {
        file.request = {};
        // Marks entries that were never fetched too, so that wantsMore() turns false.
        file.isAsked = true;
    }
    if (std::exchange(pending_, 0) > 0 && whenFetched_)
        std::exchange(whenFetched_, nullptr)();
}

} // namespace engine
