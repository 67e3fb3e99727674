#include "engine/web/PageFiles.h"

#include <utility>

namespace engine {
namespace {

/// Style sheets can import one another without end.
constexpr std::size_t maxFiles = 100;

} // namespace

const PageFiles::File& PageFiles::fetch(const std::string& url, bool isPicture)
{
    const auto [entry, isNew] = files_.try_emplace(url);
    File& file = entry->second;
    if (!isNew || !isWebAddress(url) || files_.size() > maxFiles)
        return file;

    ++pending_;
    file.request = {url, [this, &file, isPicture](const HttpResponse& response) {
                        if (response.succeeded() && isPicture)
                            file.picture = Texture::fromBytes(response.url, response.body);
                        else if (response.succeeded())
                            file.text = response.body;
                        if (--pending_ == 0 && whenFetched_)
                            std::exchange(whenFetched_, nullptr)();
                    }};
    return file;
}

} // namespace engine
