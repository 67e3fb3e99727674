#pragma once

#include "engine/net/Http.h"

#include <atomic>

namespace engine {

/// One request as the network thread sees it. Once it is started, only `abandoned` may be changed.
struct Transfer {
    Transfer(std::string url, std::size_t maxBytes, Redirects redirects, HttpSettings settings)
        : url(std::move(url)), maxBytes(maxBytes), redirects(redirects), settings(std::move(settings))
    {
    }

    const std::string url;
    const std::size_t maxBytes;
    const Redirects redirects;
    const HttpSettings settings;
    /// Set before it is started: what it shares with others, which it takes from as its body comes in.
    HttpRequest::SharedBytes shared;
    /// Called on the network thread.
    std::function<void(HttpResponse)> onFinished = [](HttpResponse) {};
    std::atomic<bool> abandoned = false;
};

/// Hands the transfer to the network thread, which starts with the first one and is joined when the process exits.
void startTransfer(std::shared_ptr<Transfer> transfer);

/// Compares without regard to case.
bool hasScheme(std::string_view url, std::string_view scheme);

} // namespace engine
