#include "engine/net/Downloader.h"

#include "engine/base/Worker.h"

namespace engine {
namespace {

/// The other success statuses carry no file, or only a part of it.
constexpr int wholeFile = 200;

} // namespace

Downloader::Downloader(const std::string& url, Store store, std::size_t maxBytes, Handler onDone, Worker& judge,
                       Check accept)
    : request_(
          url,
          [store = std::move(store), onDone = std::move(onDone), &judge, accept = std::move(accept),
           alive = std::weak_ptr(alive_)](const HttpResponse& response) {
              if (response.status != wholeFile) {
                  onDone(false);
                  return;
              }
              auto body = std::make_shared<const std::string>(response.body);
              // Judged and stored away from the frames: a sync can take long on a busy disk. What was abandoned
              // meanwhile is not stored. A check that throws, out of memory included, refuses the answer.
              runThen<bool>(
                  judge, alive,
                  [store, accept, alive, body = std::move(body)] {
                      return accept(*body) && !alive.expired() && store(*body);
                  },
                  [onDone](std::optional<bool> stored) { onDone(stored.value_or(false)); });
          },
          maxBytes)
{
}

} // namespace engine
