#include "engine/net/Downloader.h"

#include "engine/base/Worker.h"

namespace engine {
namespace {

/// The other success statuses carry no file, or only a part of it.
constexpr int wholeFile = 200;

/// A body on its way to be judged, with what it takes of the bytes that it shares.
struct Body {
    std::string bytes;
    BodyRoom room;
};

} // namespace

Downloader::Downloader(const std::string& url, Store store, std::size_t maxBytes, Handler onDone, Worker& judge,
                       Check accept, SharedBytes shared)
    : request_(
          url,
          [this, store = std::move(store), onDone = std::move(onDone), &judge, accept = std::move(accept),
           alive = std::weak_ptr(alive_)](HttpResponse& response) {
              if (response.status != wholeFile) {
                  lackedRoom_ = response.lackedRoom;
                  onDone(false);
                  return;
              }
              // Judged and stored away from the frames: a sync can take long on a busy disk. What was abandoned
              // meanwhile is not stored. A check that throws, out of memory included, refuses the answer. The body
              // is the job's alone, and goes, with its room, before the verdict comes.
              auto body = std::make_unique<Body>(std::move(response.body), std::move(response.room));
              runThen<bool>(
                  judge, alive,
                  [store, accept, alive, body = std::shared_ptr<Body>(std::move(body))] {
                      return accept(body->bytes) && !alive.expired() && store(body->bytes);
                  },
                  [onDone](std::optional<bool> stored) { onDone(stored.value_or(false)); });
          },
          maxBytes, Redirects::Follow, std::move(shared))
{
}

} // namespace engine
