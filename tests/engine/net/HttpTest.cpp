/*
 * Fetches pages from a loopback server that answers for a single site, and checks what the
 * callbacks of requests and downloads are told. Every test sends its traffic and then runs the
 * stage's steps until a condition holds, since callbacks are delivered on the main thread between
 * steps. The download tests add a worker that judges each body before it may replace a file, and a
 * shared count of bytes that bodies draw on. Flags which the worker's check and the test both
 * touch are atomic.
 */
#include "engine/base/Worker.h"
#include "engine/net/Downloader.h"
#include "engine/platform/Files.h"
#include "tests/engine/StageTest.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/Gzip.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

using support::statusBytes;

const std::string site = "https://site.example";

class HttpTest : public StageTest {
protected:
    // Fetches one address and waits for its answer. The request is declared after the optional
    // that its callback fills, so it is destroyed first and the callback cannot write to a dead
    // variable. If no answer comes, the expectation fails with the address and a default response
    // is returned, so the caller's own checks still run.
    static HttpResponse get(const std::string& url, std::size_t maxBytes = 1000)
    {
        std::optional<HttpResponse> answer;
        const HttpRequest request(
            url, [&](const HttpResponse& response) { answer = response; }, maxBytes);
        EXPECT_TRUE(stepUntil([&] { return answer.has_value(); })) << url;
        return answer.value_or(HttpResponse{});
    }

    LoopbackServer server{{site}};
};

TEST_F(HttpTest, FollowsRedirectsAndTellsWhereTheAnswerCameFrom)
{
    // The target is given as a bare path, so the address reported at the end has to be resolved
    // against the site.
    server.serve("/old", {.status = 302, .location = "/new"});
    server.serve("/new", {.body = "<p>Hello", .contentType = "text/html"});

    const HttpResponse response = get(site + "/old");
    EXPECT_TRUE(response.succeeded());
    EXPECT_EQ(response.body, "<p>Hello");
    EXPECT_EQ(response.url, site + "/new");
    EXPECT_EQ(response.contentType, "text/html");
    // A page that is not there is still an answer, with its own status, unlike the failures of the
    // next test, which have status 0.
    EXPECT_EQ(get(site + "/absent").status, 404);
}

TEST_F(HttpTest, RefusesWhatIsIncompleteTooLongOrNotOnTheWeb)
{
    // The 500 bytes are well within the limit of 1000, so only the break in the transfer can be
    // the cause of the refusal. The next body is a single byte over the limit.
    server.serve("/cut", {.body = std::string(500, 'x'), .cutOff = true});
    server.serve("/long", {.body = std::string(1001, 'x')});
    // So uniform a body packs into far fewer than 1000 bytes. The limit must therefore be applied
    // to what is unpacked, not to what is received.
    server.serve("/bomb", {.body = support::gzipped(std::string(100'000, 'x')), .contentEncoding = "gzip"});
    server.serve("/loop", {.status = 302, .location = "/loop"});
    server.serve("/file", {.status = 302, .location = "file:///etc/passwd"});
    for (const std::string& url : {site + "/cut", site + "/long", site + "/bomb", site + "/loop", site + "/file",
                                   std::string("file:///etc/passwd")}) {
        const HttpResponse response = get(url);
        EXPECT_EQ(response.status, 0) << url;
        // The bytes that came before the failure must not reach the caller as if they were a page.
        EXPECT_EQ(response.body, "") << url;
    }

    server.serve("/plain", {.status = 302, .location = "http://site.example/"});
    EXPECT_THAT(get(site + "/plain").error, testing::HasSubstr("Unsupported protocol"));
}

TEST_F(HttpTest, VerifiesTheCertificateAndItsHost)
{
    // The server is set up for the one site only, so the name does not match here. The second
    // request has the right name but no certificate left to trust.
    EXPECT_THAT(get("https://other.example/").error, testing::HasSubstr("certificate"));
    httpSettings().trustedCertificates.clear();
    EXPECT_THAT(get(site + "/").error, testing::HasSubstr("certificate"));
    // Both connections end before the request itself is sent, so the server has recorded none.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTest, AnAbandonedRequestIsNeverAnswered)
{
    HttpRequest request(site + "/first", [&](const HttpResponse&) { record += "first"; });
    // While the director is paused, the answer can only wait for the main thread.
    director().setPaused(true);
    // Waits until the server has the first request, so that its answer may already be on the way
    // when the request is replaced.
    ASSERT_TRUE(stepUntil([&] { return !server.requests().empty(); }));
    director().setPaused(false);
    // The assignment drops the first request. The callback of the second then empties the variable
    // that owns it and goes on to use its captures, so a running callback must outlive its
    // request.
    request = HttpRequest(site + "/second", [&](const HttpResponse&) {
        request = {};
        record += "second";
    });
    get(site + "/third");
    // A third request has been answered in the meantime, which gave a stray first answer time to
    // show up in the record.
    EXPECT_TRUE(stepUntil([&] { return !record.empty(); }));
    EXPECT_EQ(record, "second");
}

TEST_F(HttpTest, ADownloaderStoresOnlyWhatItsWorkerAccepts)
{
    server.serve("/bad", {.body = "bad"});
    server.serve("/late", {.body = "good, but late"});
    server.serve("/good", {.body = "good"});
    const support::TempFolder folder;
    const std::string path = folder.path("picture");
    writeFile(path, "earlier");
    const auto store = [&](std::string_view body) { return replaceFile(path, body); };
    Worker worker("judge");
    std::atomic<bool> judgedOnTheWorker = true;
    std::atomic<bool> started = false;
    std::atomic<bool> holding = false;
    // Runs on the worker. The main thread's id is captured by value when the lambda is made, and
    // the flag is only ever narrowed, so one call on the wrong thread leaves it false for good.
    const auto check = [&, main = std::this_thread::get_id()](std::string_view body) {
        judgedOnTheWorker = judgedOnTheWorker && std::this_thread::get_id() != main;
        started = true;
        // Keeps the worker inside the check for as long as the test wants, so that a download can
        // be dropped at exactly that point.
        while (holding)
            std::this_thread::yield();
        return body.starts_with("good");
    };
    std::vector<bool> outcomes;
    const auto download = [&](const std::string& name) {
        return std::make_unique<Downloader>(
            site + name, store, 100, [&](bool stored) { outcomes.push_back(stored); }, worker, check);
    };

    const auto bad = download("/bad");
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(readFile(path), "earlier");

    // Abandoned while it is judged, it stores nothing and tells nobody.
    started = false;
    // The flag above was set by the first download and had to be cleared, or the wait below would
    // end before this check had begun.
    holding = true;
    auto late = download("/late");
    ASSERT_TRUE(stepUntil([&] { return started.load(); }));
    // The check is still spinning and is released only on the next line, so destroying a
    // downloader must not wait for its verdict. The late body begins with "good" and would be
    // accepted, so nothing but the abandonment keeps it from the file.
    late.reset();
    holding = false;

    const auto good = download("/good");
    // Two outcomes are the refusal and the last success. An outcome from the dropped download
    // would appear between them or in place of the success.
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(readFile(path), "good");
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
    EXPECT_TRUE(judgedOnTheWorker);
}

TEST_F(HttpTest, ADownloaderWhoseCheckThrowsStoresNothingAndSaysSo)
{
    server.serve("/picture", {.body = "good"});
    const support::TempFolder folder;
    const std::string path = folder.path("picture");
    writeFile(path, "earlier");
    Worker worker("judge");
    // One exception derives from std::exception and the other is a plain int, so a handler for the
    // standard type alone would let the second escape on the worker's thread.
    for (const std::function<void()>& fail :
         {std::function<void()>([] { throw std::bad_alloc(); }), std::function<void()>([] { throw 7; })}) {
        std::optional<bool> stored;
        const Downloader downloader(
            site + "/picture", [&](std::string_view body) { return replaceFile(path, body); }, 100,
            [&](bool outcome) { stored = outcome; }, worker,
            [&](std::string_view) {
                fail();
                return true;
            });
        ASSERT_TRUE(stepUntil([&] { return stored.has_value(); }));
        EXPECT_FALSE(*stored);
        EXPECT_EQ(readFile(path), "earlier");
    }
}

TEST_F(HttpTest, ADownloadersBodyHoldsItsRoomUntilItIsJudgedAndOneWithoutRoomSaysSo)
{
    server.serve("/small", {.body = std::string(40, 'x')});
    server.serve("/large", {.body = std::string(70, 'x')});
    const support::TempFolder folder;
    Worker worker("judge");
    // Counts the bytes still free, not those in use. It is shared because each download takes from
    // it and gives back to it.
    const auto room = std::make_shared<std::atomic<std::size_t>>(100);
    std::atomic<std::size_t> roomWhileJudged = 0;
    std::vector<bool> outcomes;
    std::vector<std::unique_ptr<Downloader>> downloads;
    const auto download = [&](const std::string& name) {
        // The name may be a temporary that is gone when the body arrives, so the path is worked
        // out now, without the leading slash, and kept in the lambda.
        downloads.push_back(std::make_unique<Downloader>(
            site + name,
            [path = folder.path(name.substr(1))](std::string_view body) { return replaceFile(path, body); }, 1000,
            [&](bool stored) { outcomes.push_back(stored); }, worker,
            [&](std::string_view) {
                roomWhileJudged = room->load();
                return true;
            },
            room));
    };

    download("/small");
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 1; }));
    // Of 100 bytes the body holds 40, which leaves 60.
    EXPECT_EQ(roomWhileJudged, 60u) << "the body is counted until it has been judged";
    EXPECT_EQ(*room, 100u) << "and given back before the verdict";

    // The second finds no room while the first holds its part.
    room->store(50);
    // The body of 70 is far below the download's own limit of 1000 but above the 50 that are free.
    // The refusal must leave those 50 untouched.
    download("/large");
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 2; }));
    EXPECT_TRUE(downloads.back()->lackedRoom());
    EXPECT_EQ(*room, 50u);
    room->store(100);
    download("/large");
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() == 3; }));
    EXPECT_FALSE(downloads.back()->lackedRoom());
    EXPECT_THAT(outcomes, testing::ElementsAre(true, false, true));
    EXPECT_EQ(readFile(folder.path("large")), std::string(70, 'x'));
    EXPECT_EQ(*room, 100u);
}

TEST_F(HttpTest, ARequestThatSharesRoomGivesItBackInTimeHoweverSlowlyItsBodyComes)
{
    // The answer takes room for all of its 100 bytes at the first, and would take a minute and a half to send them.
    server.serve("/trickling", {.body = std::string(100, 'x'), .pace = std::chrono::milliseconds(900)});
    // Cuts the transfer off long before its 90 seconds (100 bytes at 900 ms) are over, so the room
    // is not held by a slow sender.
    httpSettings().mostSharingTime = std::chrono::seconds(2);
    const auto room = std::make_shared<std::atomic<std::size_t>>(100);
    std::optional<HttpResponse> answer;
    const HttpRequest request(
        site + "/trickling", [&](HttpResponse& response) { answer = std::move(response); }, 1000, Redirects::Follow,
        room);
    ASSERT_TRUE(stepUntil([&] { return *room == 0; })) << "the room is taken";
    ASSERT_TRUE(stepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->status, 0);
    // The request had its room and ran out of time, and the two failures must be told apart.
    EXPECT_FALSE(answer->lackedRoom);
    EXPECT_EQ(*room, 100u);
}

TEST_F(HttpTest, ARequestSentWithoutWaitingTakesNoneOfItsAnswer)
{
    // Views reported to a server that answers each with as much as a download may bring.
    constexpr int views = 40;
    server.serve("/view", {.body = std::string(HttpRequest::defaultMaxBytes, 'x')});
    // The peak otherwise includes what earlier tests used, and would hide the growth measured
    // here.
    support::startPeakAfresh();
    const long before = statusBytes("VmRSS:");
    for (int i = 0; i < views; ++i)
        HttpRequest::send(site + "/view");
    ASSERT_TRUE(stepUntil([&] { return server.requests().size() == views; }));
    // Long enough for the answers to come whole, were they taken.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The result is ignored, as the condition is only a clock: the steps go on for a second.
    stepUntil([&] { return std::chrono::steady_clock::now() > until; });
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds back what is freed, the loopback server's copies of the answers among them.
    GTEST_SKIP() << "the sanitizer's own memory is in the peak";
#endif
    // The limit of 32 MiB is a fifth of the 160 MiB that the 40 answers add up to.
    EXPECT_LT(statusBytes("VmHWM:") - before, 32 << 20) << "of " << views * 4 << " MiB sent";
}

} // namespace
} // namespace engine
