/*
 * Runs an HTTPS server on a thread of its own and points the engine's HTTP settings at it for as
 * long as the object lives. The constructor makes a key and a self-signed certificate, stores the
 * certificate where the settings can name it, binds a port and waits until the server runs.
 * Answers given to serve() are looked up by path on the server's threads, so they share one mutex
 * with the list of requests. An answer is immutable and shared, so a transfer under way keeps its
 * own even when serve() replaces it.
 */
#include "tests/loopback/LoopbackServer.h"

#include "engine/scene/Director.h"
#include "tests/support/TempFolder.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using namespace std::chrono_literals;

// The deleter is a plain function pointer, so each OpenSSL object is paired with its own free
// function where it is made.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// The address needs its scheme, since the two slashes mark where the host begins: behind "https:"
// they are found at 6 and the host starts at 8. With no port or path behind the host, the count
// becomes huge and substr stops at the end of the string.
std::string hostOf(const std::string& address)
{
    const auto start = address.find("//") + 2;
    return address.substr(start, address.find_first_of(":/", start) - start);
}

Owned<X509> selfSigned(EVP_PKEY* key, const std::vector<std::string>& addresses)
{
    std::string names = "DNS:localhost";
    for (const std::string& address : addresses)
        names += ",DNS:" + hostOf(address);

    Owned<X509> certificate(X509_new(), X509_free);
    X509_set_version(certificate.get(), X509_VERSION_3);
    // Valid from an hour ago until an hour from now, so one server cannot take new connections for
    // longer than that.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Loopback"), -1, -1,
                               0);
    // Issuer and subject are the same and the key signs itself, so a client that trusts this
    // certificate needs no other.
    X509_set_issuer_name(certificate.get(), subject);
    const Owned<X509_EXTENSION> hosts(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()),
                                      X509_EXTENSION_free);
    X509_add_ext(certificate.get(), hosts.get(), -1);
    // Signing comes last because the signature covers the names, dates and extension set above.
    X509_sign(certificate.get(), key, EVP_sha256());
    return certificate;
}

using SharedAnswer = std::shared_ptr<const LoopbackServer::Answer>;

/// A byte at a time, until the body is sent or the server stops.
void trickle(httplib::Response& response, const SharedAnswer& answer, const std::atomic<bool>& stopping)
{
    response.set_content_provider(answer->body.size(), answer->contentType,
                                  [answer, &stopping](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      // The pace is waited out in slices of 10 ms, so that a stop
                                      // is noticed soon even at a pace of hours. It is rounded up
                                      // to whole slices: 25 ms becomes three of them.
                                      for (auto waited = 0ms; waited < answer->pace; waited += 10ms)
                                          if (stopping)
                                              return false;
                                          else
                                              std::this_thread::sleep_for(10ms);
                                      return sink.write(answer->body.data() + offset, 1);
                                  });
}

// Pace goes before file and file before body, and cutOff counts only for a body sent at full
// speed. The providers run after this has returned, so they hold the answer themselves.
void fill(httplib::Response& response, const SharedAnswer& answer, const std::atomic<bool>& stopping)
{
    response.status = answer->status;
    if (!answer->location.empty())
        response.set_header("Location", answer->location);
    if (!answer->contentEncoding.empty())
        response.set_header("Content-Encoding", answer->contentEncoding);
    if (answer->pace > 0ms)
        return trickle(response, answer, stopping);
    if (!answer->file.empty() && std::filesystem::file_size(answer->file) > 0)
        return response.set_content_provider(std::filesystem::file_size(answer->file), answer->contentType,
                                             [answer](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                                 // Each call opens the file anew and seeks, so
                                                 // nothing is kept between pieces. A file of 100,000
                                                 // bytes goes out as 65,536 and then 34,464; a failed
                                                 // read returns false and ends the transfer.
                                                 std::ifstream file(answer->file, std::ios::binary);
                                                 std::string piece(std::min<std::size_t>(length, 1 << 16), '\0');
                                                 file.seekg(static_cast<std::streamoff>(offset));
                                                 return file.read(piece.data(),
                                                                  static_cast<std::streamsize>(piece.size())) &&
                                                        sink.write(piece.data(), piece.size());
                                             });
    // An empty body is sent whole: a provider of nothing is never asked.
    if (answer->body.empty())
        return response.set_content("", answer->contentType);
    // A body of a known length, unlike one handed over whole, is sent as it stands, and is not copied.
    response.set_content_provider(answer->body.size(), answer->contentType,
                                  [answer](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      if (!answer->cutOff)
                                          return sink.write(answer->body.data() + offset, length);
                                      // The header has already promised the full length, so of 10
                                      // bytes the client gets 5 and then a closed connection.
                                      sink.write(answer->body.data(), answer->body.size() / 2);
                                      return false;
                                  });
}

} // namespace

// The order of the members matters. The key must exist before the certificate it signs, and both
// before the server that is given them. The thread comes last, so it is destroyed and joined
// first, while all that it uses is still there.
struct LoopbackServer::Running {
    explicit Running(const std::vector<std::string>& addresses) : certificate(selfSigned(key.get(), addresses)) {}

    Owned<EVP_PKEY> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    Owned<X509> certificate;
    support::TempFolder folder;
    httplib::SSLServer server{certificate.get(), key.get()};
    std::mutex mutex;
    std::map<std::string, SharedAnswer> answers;
    std::vector<std::string> requests;
    std::atomic<bool> stopping = false;
    std::jthread thread;
};

LoopbackServer::LoopbackServer(const std::vector<std::string>& addresses)
    : running_(std::make_unique<Running>(addresses)), previous_(httpSettings())
{
    Running& self = *running_;
    const std::string pem = self.folder.path("trusted.pem");
    // The temporary BIO is freed at the end of this statement, which closes the file before the
    // settings name it.
    PEM_write_bio_X509(Owned<BIO>(BIO_new_file(pem.c_str(), "w"), BIO_free_all).get(), self.certificate.get());

    // An idle connection that is kept alive would hold up the server's end.
    self.server.set_keep_alive_max_count(1);
    // The lock covers the lookup and the set-up of the response but not the sending, so a slow
    // body does not hold up serve() or requests().
    self.server.Get(".*", [&self](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(self.mutex);
        // The target keeps the query and the path does not: "/a?b=1" is recorded whole but
        // answered as "/a".
        self.requests.push_back(request.target);
        const auto found = self.answers.find(request.path);
        fill(response,
             found == self.answers.end() ? std::make_shared<const LoopbackServer::Answer>("Not found", 404)
                                         : found->second,
             self.stopping);
    });
    const int port = self.server.bind_to_any_port("127.0.0.1");
    self.thread = std::jthread([&self] { self.server.listen_after_bind(); });
    // stop() has no effect on a server that is not running yet, so a destructor that came too
    // early would wait for the thread forever.
    while (!self.server.is_running())
        std::this_thread::yield();

    httpSettings() = {.trustedCertificates = pem, .connectTo = "127.0.0.1:" + std::to_string(port)};
}

// The settings go back first, so that new requests no longer come here. The flag is raised before
// stop() so that paced bodies give up, and the thread is joined when running_ is destroyed.
LoopbackServer::~LoopbackServer()
{
    httpSettings() = previous_;
    running_->stopping = true;
    running_->server.stop();
}

void LoopbackServer::serve(const std::string& path, Answer answer)
{
    const std::scoped_lock lock(running_->mutex);
    running_->answers[path] = std::make_shared<const Answer>(std::move(answer));
}

std::vector<std::string> LoopbackServer::requests() const
{
    const std::scoped_lock lock(running_->mutex);
    return running_->requests;
}

bool stepUntil(const std::function<bool()>& condition)
{
    // At 2 ms or more a round, this gives up after a minute at the earliest. A condition that
    // holds at once costs no step, and the last step is followed by one more check.
    for (int tries = 0; tries < 30'000 && !condition(); ++tries) {
        std::this_thread::sleep_for(2ms);
        director().step();
    }
    return condition();
}

} // namespace engine
