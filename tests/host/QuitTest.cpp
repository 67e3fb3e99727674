#include "engine/base/Worker.h"
#include "engine/web/PageReading.h"
#include "host/Runtime.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace fair {
namespace {

/// What a child's exit status is when its static destructors and exit handlers have run.
constexpr int destroyedStatus = 42;

TEST(Quit, EndsWithoutTheStaticDestructorsOnlyWhileAReadingStillRuns)
{
    for (const bool isReading : {false, true}) {
        const pid_t child = fork();
        if (child == 0) {
            std::atexit([] { _exit(destroyedStatus); });
            if (isReading) {
                static std::atomic<bool> started = false;
                // A reading that never ends, as one deep in the layout's styling would not within the time given.
                engine::PageReading::beforeReading = [](const std::string&) {
                    started = true;
                    for (;;)
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                };
                auto page = std::make_shared<engine::PageReading>("https://h.example/", "<p>x", nullptr,
                                                                  engine::Size{400, 300}, false);
                static engine::Worker& reader = *new engine::Worker("reader");
                reader.post([page] { page->read(); });
                page.reset();
                for (int i = 0; i < 5000 && !started; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::exit(finish(3));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), isReading ? 3 : destroyedStatus) << (isReading ? "reading" : "no reading");
    }
}

} // namespace
} // namespace fair
