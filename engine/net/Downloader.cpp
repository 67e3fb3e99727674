#include "engine/net/Downloader.h"

#include "engine/platform/Files.h"

namespace engine {
namespace {

/// The other success statuses carry no file, or only a part of it.
constexpr int wholeFile = 200;

bool store(const std::string& path, const std::string& bytes)
{
    return makeFolders(path.substr(0, path.rfind('/') + 1)) && replaceFile(path, bytes);
}

} // namespace

Downloader::Downloader(const std::string& url, const std::string& path, std::size_t maxBytes, Handler onDone,
                       Check accept)
    : request_(
          url,
          [path, onDone = std::move(onDone), accept = std::move(accept)](const HttpResponse& response) {
              onDone(response.status == wholeFile && (!accept || accept(response.body)) && store(path, response.body));
          },
          maxBytes)
{
}

} // namespace engine
