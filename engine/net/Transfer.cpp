#include "engine/net/Transfer.h"

#include "engine/base/StoppableThread.h"

#include <curl/curl.h>
#include <strings.h>

#include <list>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr long connectSeconds = 20;
constexpr long silentSeconds = 30;
constexpr int idleMilliseconds = 1000;

template <class T, auto release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

/// A transfer that libcurl is working on.
class Connection {
public:
    Connection(CURLM* multi, std::shared_ptr<Transfer> transfer) : multi_(multi), transfer_(std::move(transfer))
    {
        configure();
        applySettings(transfer_->settings);
        if (curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK)
            finish(CURLE_FAILED_INIT);
    }
    ~Connection()
    {
        // One abandoned before its end keeps nothing.
        if (!finished_)
            giveBack(0);
        curl_multi_remove_handle(multi_, easy_.get());
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool uses(const CURL* easy) const { return easy_.get() == easy; }
    bool isOver() const { return finished_ || transfer_->abandoned; }

    void finish(CURLcode result)
    {
        HttpResponse response;
        response.url = text(CURLINFO_EFFECTIVE_URL);
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.location = text(CURLINFO_REDIRECT_URL);
            response.contentType = text(CURLINFO_CONTENT_TYPE);
            response.body = std::move(body_);
        } else {
            response.error = curl_easy_strerror(result);
            response.lackedRoom = lackedRoom_;
        }
        // What the body keeps stays taken while the response's room lives; a failure keeps nothing.
        giveBack(response.body.size());
        response.room = {transfer_->shared, std::exchange(reserved_, 0)};
        finished_ = true;
        transfer_->onFinished(std::move(response));
    }

private:
    void set(CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); }

    std::string text(CURLINFO what) const
    {
        const char* found = nullptr;
        curl_easy_getinfo(easy_.get(), what, &found);
        return found ? found : "";
    }

    void configure()
    {
        // Without an address libcurl reports a malformed one; given "ftp.x" or "x.y" it would guess a scheme.
        if (isWebAddress(transfer_->url))
            set(CURLOPT_URL, transfer_->url.c_str());
        set(CURLOPT_REDIR_PROTOCOLS_STR, hasScheme(transfer_->url, "https://") ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, long{transfer_->redirects == Redirects::Follow});
        set(CURLOPT_MAXREDIRS, long{maxRedirects});
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_CONNECTTIMEOUT, connectSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, silentSeconds);
        if (transfer_->shared)
            set(CURLOPT_TIMEOUT_MS, static_cast<long>(transfer_->settings.mostSharingTime.count()));
        set(CURLOPT_NOSIGNAL, 1L);
        // Quitting must not wait for a name look-up that hangs.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_WRITEFUNCTION, &receive);
        set(CURLOPT_WRITEDATA, this);
    }

    void applySettings(const HttpSettings& settings)
    {
        if (!settings.trustedCertificates.empty()) {
            set(CURLOPT_CAINFO, settings.trustedCertificates.c_str());
            set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        if (!settings.connectTo.empty()) {
            detour_.reset(curl_slist_append(nullptr, ("::" + settings.connectTo).c_str()));
            set(CURLOPT_CONNECT_TO, detour_.get());
            set(CURLOPT_PROXY, "");
        }
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* connection)
    {
        auto& self = *static_cast<Connection*>(connection);
        if (count > self.transfer_->maxBytes - self.body_.size())
            return CURL_WRITEFUNC_ERROR;
        if (!self.reserve(self.body_.size() + count)) {
            self.lackedRoom_ = true;
            return CURL_WRITEFUNC_ERROR;
        }
        self.body_.append(bytes, count);
        return count;
    }

    /// Takes room for `size` bytes of the body from what the transfer shares with others: at its first bytes, all
    /// that the answer says it holds, so that bodies that come in side by side do not each take a part of the room
    /// and all fail, and past that what comes.
    bool reserve(std::size_t size)
    {
        const auto& shared = transfer_->shared;
        if (!shared || size <= reserved_)
            return true;
        curl_off_t declared = -1;
        curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        const std::size_t wanted =
            std::max(size, reserved_ == 0 && declared > 0
                               ? std::min(static_cast<std::size_t>(declared), transfer_->maxBytes)
                               : size) -
            reserved_;
        std::size_t left = shared->load();
        do
            if (wanted > left)
                return false;
        while (!shared->compare_exchange_weak(left, left - wanted));
        // Held as it was counted, rather than grown twice over as it comes.
        if (reserved_ == 0)
            body_.reserve(wanted);
        reserved_ += wanted;
        return true;
    }

    /// Gives back to what is shared the room taken beyond `kept` bytes.
    void giveBack(std::size_t kept)
    {
        if (transfer_->shared && reserved_ > kept)
            *transfer_->shared += reserved_ - kept;
        reserved_ = std::min(reserved_, kept);
    }

    CURLM* multi_;
    std::shared_ptr<Transfer> transfer_;
    Owned<curl_slist, curl_slist_free_all> detour_;
    Owned<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
    std::string body_;
    /// Of what the transfer shares with others.
    std::size_t reserved_ = 0;
    bool lackedRoom_ = false;
    bool finished_ = false;
};

struct CurlLibrary {
    CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlLibrary() { curl_global_cleanup(); }
};

/// The one thread that carries every transfer.
class NetworkThread {
public:
    ~NetworkThread()
    {
        // The thread may be waiting in libcurl rather than on its flag.
        thread_.requestStop();
        curl_multi_wakeup(multi_.get());
    }

    void start(std::shared_ptr<Transfer> transfer)
    {
        const std::scoped_lock lock(mutex_);
        waiting_.push_back(std::move(transfer));
        curl_multi_wakeup(multi_.get());
    }

private:
    std::vector<std::shared_ptr<Transfer>> takeWaiting()
    {
        const std::scoped_lock lock(mutex_);
        return std::exchange(waiting_, {});
    }

    void run(const StopFlag& stop)
    {
        std::list<Connection> connections;
        while (!stop.requested()) {
            for (auto& transfer : takeWaiting())
                if (!transfer->abandoned)
                    connections.emplace_back(multi_.get(), std::move(transfer));
            advance(connections);
            connections.remove_if([](const Connection& connection) { return connection.isOver(); });
            curl_multi_poll(multi_.get(), nullptr, 0, idleMilliseconds, nullptr);
        }
    }

    void advance(std::list<Connection>& connections)
    {
        int remaining = 0;
        curl_multi_perform(multi_.get(), &remaining);
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &remaining))
            for (Connection& connection : connections)
                if (message->msg == CURLMSG_DONE && connection.uses(message->easy_handle))
                    connection.finish(message->data.result);
    }

    CurlLibrary library_;
    Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> waiting_;
    StoppableThread thread_{[this](const StopFlag& stop) { run(stop); }};
};

} // namespace

void startTransfer(std::shared_ptr<Transfer> transfer)
{
    static NetworkThread network;
    network.start(std::move(transfer));
}

bool hasScheme(std::string_view url, std::string_view scheme)
{
    return url.size() >= scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
}

} // namespace engine
