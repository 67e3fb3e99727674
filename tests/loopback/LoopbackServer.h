#pragma once

#include "engine/net/Http.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A real HTTPS server on loopback. While it lives it takes every request of the engine, whatever the host, and its
/// certificate is the only one trusted. What it has not been told to serve is a 404.
class LoopbackServer {
public:
    struct Answer {
        std::string body{};
        int status = 200;
        std::string contentType = "application/octet-stream";
        /// Says that the body is compressed so, as it stands: answers are sent as they are told, never compressed by
        /// the server, so that what a test measures is the game's work and not the server's.
        std::string contentEncoding{};
        /// Where a redirect leads.
        std::string location{};
        /// Hangs up after half of the promised body.
        bool cutOff = false;
        /// Sends the body a byte at a time, this far apart; a body that is sent by hours never arrives.
        std::chrono::milliseconds pace{0};
        /// Sends this file instead of `body`, read as it is sent, so that a large one costs the server no memory.
        std::string file{};
    };

    /// The certificate names the hosts of these addresses.
    explicit LoopbackServer(const std::vector<std::string>& addresses);
    ~LoopbackServer();

    void serve(const std::string& path, Answer answer);
    /// The paths asked for so far, with their queries.
    std::vector<std::string> requests() const;

private:
    struct Running;
    std::unique_ptr<Running> running_;
    HttpSettings previous_;
};

/// Steps the director while other threads work, until the condition holds. False when it never does.
bool stepUntil(const std::function<bool()>& condition);

} // namespace engine
