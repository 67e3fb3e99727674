#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// GET requests over http and https, carried out in the background. Certificates are always verified, and a redirect
// never leads from https to http. Main thread only.
namespace engine {

/// What requests that share it may still take together: each takes, at its first bytes, all that its answer says it
/// holds, then what comes past that, and gives back what a failure or its end leaves over. The body of a complete
/// answer keeps its part taken while its `BodyRoom` lives.
using SharedBytes = std::shared_ptr<std::atomic<std::size_t>>;

/// Room taken from what requests share, given back when the last copy of this goes.
class BodyRoom {
public:
    BodyRoom() = default;
    BodyRoom(SharedBytes from, std::size_t bytes)
        : taken_(from && bytes > 0 ? std::make_shared<const Taken>(std::move(from), bytes) : nullptr)
    {
    }

    std::size_t bytes() const { return taken_ ? taken_->bytes : 0; }

private:
    struct Taken {
        Taken(SharedBytes from, std::size_t bytes) : from(std::move(from)), bytes(bytes) {}
        Taken(const Taken&) = delete;
        Taken& operator=(const Taken&) = delete;
        ~Taken() { *from += bytes; }

        SharedBytes from;
        std::size_t bytes;
    };
    std::shared_ptr<const Taken> taken_;
};

struct HttpResponse {
    /// 0 when no complete answer arrived; `error` then says why.
    int status = 0;
    std::string error;
    /// Where the answer came from, after any redirects.
    std::string url;
    /// Where a redirect that was not followed leads; otherwise empty.
    std::string location;
    std::string contentType;
    std::string body;
    /// The body's part of what the request shares with others; whoever keeps the body keeps this with it.
    BodyRoom room;
    /// Whether it failed because what it shares with others had no room left for its body.
    bool lackedRoom = false;

    bool succeeded() const { return status >= 200 && status < 300; }
};

/// Holds for the requests made from now on.
struct HttpSettings {
    /// A PEM file of the authorities to trust in place of the system's.
    std::string trustedCertificates{};
    /// An "address:port" that takes every connection, whatever host is asked for. No name is then looked up.
    std::string connectTo{};
    /// How long a request that takes from what it shares with others may run, from its start: past it, it fails and
    /// gives its room back. A body that trickles in holds room for all that its answer says it holds, and would
    /// otherwise keep the others from coming for as long as its server likes.
    std::chrono::milliseconds mostSharingTime = std::chrono::minutes(1);
};

HttpSettings& httpSettings();

/// Whether the address starts with "http://" or "https://", in either case.
bool isWebAddress(std::string_view url);

/// Whether a redirect is followed, or is itself the answer.
enum class Redirects { Follow, Report };
inline constexpr int maxRedirects = 8;

/// False for a redirect that would give up https.
bool isSafeRedirect(std::string_view from, std::string_view to);

struct Transfer;

/// A request under way. Destroying or replacing it abandons the request: its handler is then never called.
class HttpRequest {
public:
    /// The response is the handler's own, and its body may be moved away.
    using Handler = std::function<void(HttpResponse&)>;
    static constexpr std::size_t defaultMaxBytes = 4 << 20;

    HttpRequest() = default;
    using SharedBytes = engine::SharedBytes;

    /// `onDone` is called once, in a later step of the director, and may destroy the request.
    /// An answer longer than `maxBytes`, or than what is left of `shared`, is a failure.
    HttpRequest(const std::string& url, Handler onDone, std::size_t maxBytes = defaultMaxBytes,
                Redirects redirects = Redirects::Follow, SharedBytes shared = nullptr);
    HttpRequest(HttpRequest&&) = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    ~HttpRequest();

    /// Sends a request whose answer nobody waits for. Its body is not taken: the first bytes of one end the request.
    static void send(const std::string& url);

private:
    void abandon();

    std::shared_ptr<Transfer> transfer_;
    // The background holds the handler only weakly, so that what it captures is released on the main thread.
    std::shared_ptr<Handler> onDone_;
};

} // namespace engine
