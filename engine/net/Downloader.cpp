#include "engine/net/Downloader.h"

#include "engine/base/Worker.h"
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

Downloader::Downloader(const std::string& url, const std::string& path, std::size_t maxBytes, Handler onDone)
    : request_(
          url,
          [path, onDone = std::move(onDone)](const HttpResponse& response) {
              onDone(response.status == wholeFile && store(path, response.body));
          },
          maxBytes)
{
}

Downloader::Downloader(const std::string& url, const std::string& path, std::size_t maxBytes, Handler onDone,
                       Worker& judge, Check accept)
    : request_(
          url,
          [path, onDone = std::move(onDone), &judge, accept = std::move(accept),
           alive = std::weak_ptr(alive_)](const HttpResponse& response) {
              if (response.status != wholeFile) {
                  onDone(false);
                  return;
              }
              const auto body = std::make_shared<const std::string>(response.body);
              runThen<bool>(
                  judge, alive, [accept, body] { return accept(*body); },
                  [path, onDone, body](std::optional<bool> accepted) {
                      onDone(accepted.value_or(false) && store(path, *body));
                  });
          },
          maxBytes)
{
}

} // namespace engine
