/*
 * Opens the game's two web pages against a loopback server and checks which addresses stay inside,
 * which are handed out, and how back, reload and close behave. A test first serves pages of links
 * at fixed heights, then shows the scene, taps links by index and reads the address from the web
 * view. What the game hands out or reports gathers in the fixture's links and messages, which last
 * for the whole test.
 */
#include "Settings.h"
#include "engine/web/WebView.h"
#include "library/GlobalVar.h"
#include "scenes/frontend/SceneMore.h"
#include "scenes/frontend/SceneTokoTolmi.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

namespace fair {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

const std::string morePath = "/brand/vodurudidozivavi";
const std::string storePath = format("/%s/android", JavaSide::packageName);
constexpr Vec2 closeButton{44, 726};
constexpr Vec2 reloadButton{1322, 726};

class WebPagesTest : public support::GameTest {
protected:
    /// A page of links, each 60 high.
    void serve(const std::string& path, const std::vector<std::string>& addresses = {})
    {
        // With no margin and a fixed height, the place of a link follows from its index alone,
        // which tapLink relies on.
        std::string html = "<style>body {margin: 0} a {display: block; height: 60px}</style>";
        for (const std::string& address : addresses)
            html += format("<a href='%s'>%s</a>", address.c_str(), address.c_str());
        server.serve(path, {.body = html, .contentType = "text/html"});
    }

    void tapLink(int index)
    {
        // Heights count upwards, so later links have smaller ones: link 0 is tapped at 613 and
        // link 2 at 493.
        tap({100, 613 - 60 * index});
        step(2);
    }

    /// The address of the page, once one is in sight.
    std::string shownPage()
    {
        std::string address;
        step(2);
        // The address is filled in as a side effect of the search, and the wait ends as soon as it
        // is not empty.
        stepUntil([&] {
            director().runningScene()->forEachInTree([&](Node& node) {
                if (const auto* view = dynamic_cast<WebView*>(&node); view && view->isShown())
                    address = view->url();
            });
            return !address.empty();
        });
        return address;
    }

    // Counts over the whole history of screens, so a scene that is replaced by a new one of its
    // kind counts twice.
    long visitsOf(const char* screen) const { return std::ranges::count(runtime->screens(), screen); }

    LoopbackServer server{{settings::appsServer, settings::storeServer, settings::siteUrl, "https://other.example"}};
};

TEST_F(WebPagesTest, TheMoreAppsPageHandsOutEveryLinkAndStartsAfresh)
{
    const std::string address = settings::appsServer + morePath + "?lang=en";
    GlobalVar::setLanguage(GlobalVar::English);
    serve(morePath, {settings::siteUrl});
    show(SceneMore::scene());
    EXPECT_EQ(shownPage(), address);

    tap(reloadButton);
    EXPECT_EQ(shownPage(), address);
    EXPECT_THAT(links, IsEmpty());

    // A link on this page goes outside even to our own site. The second visit shows that the scene
    // was started anew, rather than the page kept.
    tapLink(0);
    EXPECT_EQ(shownPage(), address);
    EXPECT_THAT(links, ElementsAre(StartsWith(settings::siteUrl)));
    EXPECT_EQ(visitsOf("SceneMore"), 2);

    // This key press gets no step of its own, so both presses reach the game together and must
    // still lead to the menu only once.
    director().input().pressKey(Key::Back);
    pressBack();
    EXPECT_EQ(visitsOf("SceneMenu"), 1);
}

TEST_F(WebPagesTest, TheStorePageKeepsOnlyOurOwnHostsInside)
{
    const std::string domain = settings::makerDomain;
    // Each address holds our domain in a place that does not make it the host: the path, the
    // query, the front of a longer host, the tail of another name, the user part and a mail
    // address. A plain search for the domain would keep them all inside.
    const std::vector<std::string> foreign{"https://other.example/" + domain,       "https://other.example/?" + domain,
                                           "https://" + domain + ".other.example/", "https://not" + domain + "/",
                                           "https://" + domain + "@other.example/", "mailto:hello@" + domain};
    const std::string ours = settings::siteUrl + std::string("/toys");
    std::vector<std::string> all = foreign;
    // Ours comes last because it replaces the page, and the links after it could no longer be
    // tapped.
    all.push_back(ours);
    serve(storePath, all);
    serve("/toys");

    show(SceneTokoTolmi::scene());
    ASSERT_EQ(shownPage(), settings::storeServer + storePath);
    for (std::size_t i = 0; i < all.size(); ++i)
        tapLink(i);
    EXPECT_EQ(links, foreign);
    EXPECT_EQ(shownPage(), ours);

    // Back first returns to the previous page, and leaves for the menu only when there is none.
    pressBack();
    EXPECT_EQ(shownPage(), settings::storeServer + storePath);
    EXPECT_EQ(visitsOf("SceneMenu"), 0);
    pressBack();
    EXPECT_EQ(visitsOf("SceneMenu"), 1);
}

TEST_F(WebPagesTest, TheStorePageJudgesARedirectLikeALink)
{
    const std::string site = settings::siteUrl;
    const std::string foreign = "https://other.example/game";
    serve(storePath, {"/away", "/moved"});
    // The foreign page could be served too, so its absence from the requests below shows that the
    // redirect was stopped before it was followed.
    serve("/game");
    serve("/toys");
    server.serve("/away", {.status = 302, .location = foreign});
    server.serve("/moved", {.status = 301, .location = site + "/toys"});
    show(SceneTokoTolmi::scene());
    const std::string front = shownPage();

    tapLink(0);
    EXPECT_EQ(shownPage(), front);
    EXPECT_THAT(server.requests(), ElementsAre(storePath, "/away"));
    tapLink(1);
    EXPECT_EQ(shownPage(), site + "/toys");
    EXPECT_THAT(links, ElementsAre(foreign));
    // A redirect that is handed out ends the load, but must not be reported as a failed
    // connection.
    EXPECT_THAT(messages, IsEmpty());

    // One that never ends is a failure.
    server.serve(storePath, {.status = 302, .location = front});
    tap(reloadButton);
    EXPECT_TRUE(stepUntil([&] { return !messages.empty(); }));
}

TEST_F(WebPagesTest, APageThatFailsSaysSoAndCanBeReloadedAndClosed)
{
    for (const auto& [scene, path] : {std::pair{&SceneMore::scene, morePath}, {&SceneTokoTolmi::scene, storePath}}) {
        // Messages from the first page would otherwise satisfy the wait for the second at once.
        messages.clear();
        show(scene());
        ASSERT_TRUE(stepUntil([&] { return !messages.empty(); }));
        EXPECT_THAT(messages, ElementsAre(StartsWith("Connection Failed: Could not connect")));

        // Served only now, because the first load has to fail. The two scenes use different paths,
        // so the second starts without its page as well.
        serve(path);
        tap(reloadButton);
        EXPECT_THAT(shownPage(), testing::HasSubstr(path));
        tap(closeButton);
        wait(0.5f);
        EXPECT_EQ(runtime->screens().back(), "SceneMenu");
    }
}

} // namespace
} // namespace fair
