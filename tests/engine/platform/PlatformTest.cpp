/*
 * Checks the store's file on disk and the filter for links that are handed to the desktop. Writes
 * change the store in memory and are saved at the end of a step, so the tests alternate between
 * setting values and stepping. What was saved is judged through a second store opened on the same
 * path.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "tests/engine/StageTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace engine {
namespace {

class StoreTest : public StageTest {
protected:
    StoreTest() { store().open(path); }
    ~StoreTest() override { store().close(); }

    Store onDisk() const
    {
        Store copy;
        copy.open(path);
        return copy;
    }

    support::TempFolder folder;
    // Built from the folder, which must therefore be declared first.
    const std::string path = folder.path("store");
};

TEST_F(StoreTest, TheWritesOfAStepReachTheDiskTogetherAtItsEnd)
{
    stage->run(call([this] {
        store().setBool("bool", true);
        store().setInt("int", -3);
        store().setFloat("float", 2);
        // The length is given because the text contains a null byte, at which a plain literal
        // would end.
        store().setString("text", {"\"\n\0\xff", 4});
        EXPECT_FALSE(fileExists(path));
    }));
    step();
    EXPECT_EQ(onDisk().entries().size(), 4u);
    EXPECT_EQ(onDisk().entries(), store().entries());
    EXPECT_EQ(store().getInt("text", 9), 9) << "of another type";

    // With the file gone, any write would bring it back, so setting an equal value must not cause
    // one.
    removeFile(path);
    store().setInt("int", -3);
    step();
    EXPECT_FALSE(fileExists(path)) << "nothing changed";
}

TEST_F(StoreTest, EveryDamagedFileIsSetAside)
{
    const support::LogCapture log;
    // Each damaged file gets a suffix of its own, so an earlier one is not overwritten. The last
    // is a million open brackets, which a parser that recurses without a limit would not survive.
    const std::pair<std::string, std::string> cases[] = {{R"({"stars":4)", ".damaged"},
                                                         {"", ".damaged2"},
                                                         {R"({"a":[]})", ".damaged3"},
                                                         {std::string(1 << 20, '['), ".damaged4"}};
    for (const auto& [content, suffix] : cases) {
        writeFile(path, content);
        store().open(path);
        EXPECT_TRUE(store().entries().empty());
        store().setInt("stars", 1);
        step();
        EXPECT_EQ(readFile(path + suffix), content);
        EXPECT_TRUE(log.contains(path + suffix));
    }
}

TEST_F(StoreTest, AFailedWriteIsMadeUpLater)
{
    const support::LogCapture log;
    store().open(folder.path("later/store"));
    store().setInt("stars", 4);
    step(3);
    // Three steps failed to write, but only one line is logged. The next step saves without any
    // new change.
    EXPECT_EQ(std::ranges::count(log.text(), '\n'), 1);
    makeFolders(folder.path("later"));
    step();
    EXPECT_EQ(readFile(folder.path("later/store")), R"({"stars":4})");
}

TEST_F(StoreTest, AProcessKilledDuringAWriteLeavesTheOldStore)
{
    store().setInt("stars", 10);
    step();
    const auto before = store().entries();

    // The size limit has the kernel interrupt the write at a chosen byte, and the process is killed there.
    const auto buyAndDieAfter = [](rlim_t bytes) {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        store().setInt("stars", 0);
        store().setBool("bought", true);
        step();
    };
    // The new contents, with both entries, take 25 bytes, so 24 stops one byte short of the end.
    for (const rlim_t bytes : {0, 1, 14, 24}) {
        // The statement runs in a child process, so neither the size limit nor the changed values
        // reach this one.
        EXPECT_EXIT(buyAndDieAfter(bytes), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(onDisk().entries(), before);
    }
    store().setInt("stars", 11);
    step();
    EXPECT_EQ(onDisk().getInt("stars"), 11) << "what the killed process left is not in the way";
}

TEST(Links, OnlyWebAndMailAddressesLeaveTheApp)
{
    const support::LogCapture log;
    std::string opened;
    desktop().openLink = [&](const std::string& url) {
        opened = url;
        return true;
    };
    for (const char* url : {"http://a.example", "HTTPS://a.example/$(x);y", "mailto:a@b.example"}) {
        EXPECT_TRUE(openLink(url));
        EXPECT_EQ(opened, url);
    }
    for (const char* url : {"", "file:///etc/passwd", "--help", "/bin/sh", "javascript:x", "http://a.example\nx"})
        EXPECT_FALSE(openLink(url)) << url;
    // The handler refers to a local variable and must not outlive the test.
    desktop() = {};
}

} // namespace
} // namespace engine
