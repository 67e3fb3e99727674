#include "engine/net/Http.h"

#include "engine/net/Transfer.h"
#include "engine/scene/Director.h"

namespace engine {

HttpSettings& httpSettings()
{
    static HttpSettings settings;
    return settings;
}

bool isWebAddress(std::string_view url)
{
    return hasScheme(url, "http://") || hasScheme(url, "https://");
}

bool isSafeRedirect(std::string_view from, std::string_view to)
{
    return hasScheme(to, "https://") || !hasScheme(from, "https://");
}

HttpRequest::HttpRequest(const std::string& url, Handler onDone, std::size_t maxBytes, Redirects redirects,
                         SharedBytes shared)
    : transfer_(std::make_shared<Transfer>(url, maxBytes, redirects, httpSettings())),
      onDone_(std::make_shared<Handler>(std::move(onDone)))
{
    transfer_->shared = std::move(shared);
    transfer_->onFinished = [handler = std::weak_ptr(onDone_)](HttpResponse response) {
        director().post([handler, response = std::move(response)]() mutable {
            if (const auto stillWanted = handler.lock())
                (*stillWanted)(response);
        });
    };
    startTransfer(transfer_);
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept
{
    abandon();
    transfer_ = std::move(other.transfer_);
    onDone_ = std::move(other.onDone_);
    return *this;
}

HttpRequest::~HttpRequest()
{
    abandon();
}

void HttpRequest::send(const std::string& url)
{
    // Nobody reads the answer, so none of it is taken: the first bytes of a body end the request.
    startTransfer(std::make_shared<Transfer>(url, 0, Redirects::Follow, httpSettings()));
}

void HttpRequest::abandon()
{
    if (transfer_)
        transfer_->abandoned = true;
}

} // namespace engine
