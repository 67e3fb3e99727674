#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "library/Layout.h"
#include "library/Routes.h"
#include "library/TolmiDB.h"
#include "library/TolmiRes.h"
#include "library/TolmiUserData.h"
#include "scenes/common/Attractions.h"
#include "tests/support/GameTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace fair {
namespace {

/// The game runs in child processes, which are killed at moments that differ from run to run. Every moment must do.
class KillTest : public support::GameTest {
protected:
    void SetUp() override {}

    /// Runs `play` in a child process, which must die of SIGKILL.
    void runUntilKilled(const std::function<void()>& play)
    {
        const pid_t child = fork();
        if (child == 0) {
            play();
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    /// Returns at once, and kills this process when the other thread is through with `waiting`.
    static void killAfter(std::function<void()> waiting)
    {
        std::thread([waiting] {
            waiting();
            raise(SIGKILL);
        }).detach();
    }

    void playTheSplash()
    {
        runtime.emplace(Runtime::Options{
            .packageFolder = support::buildFolder() + "package", .writableFolder = home.path(), .offline = true});
        runtime->launch();
        while (runtime->screens().back() == "SceneSplash" && !runtime->hasEnded())
            step();
    }

    /// What the next start would find, without the threads that a start brings along.
    void openProgress()
    {
        setPackageFolder(support::buildFolder() + "package");
        setWritableFolder(home.path());
        store().open(home.path("store.json"));
        TolmiUserData::init();
    }
};

TEST_F(KillTest, AnUnpackingThatIsCutShortIsDoneAgain)
{
    openProgress();
    TolmiDB::incrementUserXP(7);
    store().close();

    for (const int entries : {200, 20, 1})
        runUntilKilled([&] {
            killAfter([entries] {
                while (TolmiRes::unzProcessed < entries)
                    std::this_thread::yield();
            });
            playTheSplash();
            // The other thread may not have had its turn.
            if (TolmiRes::unzProcessed >= entries)
                raise(SIGKILL);
        });

    playTheSplash();
    EXPECT_EQ(runtime->screens().back(), "SceneBahasa");
    EXPECT_EQ(TolmiDB::getUserXP(), 7);
    EXPECT_FALSE(fileExists(home.path("dat.zip")));
    const std::string original = support::buildFolder() + "Resources";
    EXPECT_EQ(std::system(format("diff -rq '%s' '%s'", original.c_str(), home.path("Resources").c_str()).c_str()), 0);
}

TEST_F(KillTest, APurchaseIsStoredWholeOrNotAtAll)
{
    constexpr int price = 25;
    using Progress = std::pair<int, int>;
    const Progress before{100, WAHANA_FOR_SALE};
    const Progress after{100 - price, WAHANA_IN_USE};

    // From no time at all to a kill that comes only when the purchase is over.
    constexpr int afterwards = -1;
    for (const int microseconds : {0, 50, 100, 150, 200, 300, 400, 600, 800, 1200, 2000, 4000, afterwards}) {
        openProgress();
        TolmiDB::incrementUserXP(before.first - TolmiDB::getUserXP());
        TolmiDB::setWahanState(wahana::PirateShip, before.second);
        store().close();

        runUntilKilled([&] {
            launch();
            show(routes::starShop());
            wait(4);
            if (microseconds != afterwards)
                killAfter([=] { usleep(microseconds); });
            tap(inLayout(853, 36));
            raise(SIGKILL);
        });

        openProgress();
        const Progress found{TolmiDB::getUserXP(), TolmiDB::getWahanaState(wahana::PirateShip)};
        store().close();
        EXPECT_TRUE(found == after || (found == before && microseconds != afterwards))
            << found.first << " stars and state " << found.second << " after " << microseconds << " microseconds";
    }
}

} // namespace
} // namespace fair
