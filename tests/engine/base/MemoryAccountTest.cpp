#include "engine/base/MemoryAccount.h"

#include "engine/base/Worker.h"
#include "engine/web/ParseArena.h"

#include <gtest/gtest.h>
#include <litehtml/litehtml.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {
namespace {

// The address sanitizer puts its own allocation functions before the program's: there, only what the program charges
// itself, the parser's hooks, is counted.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool allocationsAreCharged = false;
#else
constexpr bool allocationsAreCharged = true;
#endif

#define SKIP_UNLESS_CHARGED()                                                                                          \
    if (!allocationsAreCharged)                                                                                        \
    GTEST_SKIP() << "the sanitizer's allocation functions come first"

constexpr std::size_t mebibyte = 1 << 20;

struct AlignedBlock {
    alignas(64) char bytes[1000];
};

TEST(MemoryAccount, EveryFormOfNewIsChargedAndEveryDeleteGivesBack)
{
    SKIP_UNLESS_CHARGED();
    const std::pair<const char*, std::function<void()>> forms[] = {
        {"plain", [] { delete new std::string(1000, 'x'); }},
        {"array", [] { delete[] new char[1000]; }},
        {"nothrow", [] { delete new (std::nothrow) std::array<char, 1000>; }},
        {"nothrow array", [] { delete[] new (std::nothrow) char[1000]; }},
        {"aligned", [] { delete new AlignedBlock; }},
        {"aligned array", [] { delete[] new AlignedBlock[2]; }},
        {"aligned nothrow", [] { delete new (std::nothrow) AlignedBlock; }},
// A compiler calls the sized forms only where it has them.
#if defined(__cpp_sized_deallocation)
        {"sized", [] { ::operator delete(::operator new(1000), 1000); }},
        {"sized aligned",
         [] { ::operator delete(::operator new(1000, std::align_val_t(64)), 1000, std::align_val_t(64)); }},
#endif
    };
    for (const auto& [name, allocateAndFree] : forms) {
        MemoryAccount account(mebibyte);
        {
            const MemoryAccount::Charge charge(account);
            allocateAndFree();
        }
        EXPECT_GE(account.peak(), 1000u) << name;
        EXPECT_EQ(account.held(), 0u) << name;
    }
}

TEST(MemoryAccount, PastItsBudgetTheNextAllocationIsRefusedAndANothrowOneGivesNull)
{
    SKIP_UNLESS_CHARGED();
    MemoryAccount account(mebibyte);
    const MemoryAccount::Charge charge(account);
    std::vector<std::unique_ptr<char[]>> held;
    try {
        for (int i = 0; i < 100; ++i)
            held.push_back(std::make_unique<char[]>(64 << 10));
        ADD_FAILURE() << "nothing was refused";
    } catch (const MemoryAccount::Refused& refused) {
        EXPECT_FALSE(refused.abandoned());
    }
    EXPECT_LE(account.held(), account.budget());
    EXPECT_GE(account.held(), account.budget() - (128 << 10));
    EXPECT_EQ(new (std::nothrow) char[64 << 10], nullptr);
    held.clear();
    EXPECT_LT(account.held(), 4096u) << "all but the vector's own block is given back";
}

TEST(MemoryAccount, NothingIsRefusedWhileAnExceptionUnwinds)
{
    SKIP_UNLESS_CHARGED();
    struct AllocatesWhenDestroyed {
        ~AllocatesWhenDestroyed() { delete new std::string(4096, 'x'); }
    };
    MemoryAccount account(1024);
    const MemoryAccount::Charge charge(account);
    EXPECT_THROW(
        {
            const AllocatesWhenDestroyed allocates;
            throw std::runtime_error("unwinding");
        },
        std::runtime_error);
    // Out of the catch, and so no longer unwinding: refused again.
    EXPECT_THROW(delete new std::string(4096, 'x'), MemoryAccount::Refused);
}

TEST(MemoryAccount, AnAbandonedJobIsRefusedItsNextAllocation)
{
    SKIP_UNLESS_CHARGED();
    Worker worker("test");
    std::atomic<int> outcome = 0;
    std::atomic<bool> started = false;
    MemoryAccount account(64 * mebibyte);
    worker.post([&] {
        const MemoryAccount::Charge charge(account);
        started = true;
        try {
            // Allocations that never end, as a layout that calls nothing back does.
            for (std::vector<std::string> words;; words.resize(words.size() % 1000 + 1))
                words.emplace_back(100, 'x');
        } catch (const MemoryAccount::Refused& refused) {
            outcome = refused.abandoned() ? 1 : 2;
        }
    });
    for (int i = 0; i < 5000 && !started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.abandon();
    for (int i = 0; i < 5000 && outcome == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(outcome, 1);
}

TEST(MemoryAccount, AnAbandonedParseEndsInTheMiddleOfItsText)
{
    // A run of text, or an attribute's value, takes a block from the arena only each time that it doubles: the parser
    // is watched as it reads, not only as it allocates. No account is charged here, which would refuse the first
    // allocation of an abandoned job.
    const std::string text(4 << 20, 'x');
    const std::string attribute = "<p title=\"" + text + "\">";
    for (const std::string& page : {"<p>" + text, attribute}) {
        Worker worker("test");
        std::atomic<int> outcome = 0;
        std::atomic<bool> started = false;
        worker.post([&] {
            started = true;
            for (int i = 0; i < 5000 && !jobAbandoned(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ParseArena arena;
            outcome = arena.parse(page, 0) ? 1 : 2;
        });
        for (int i = 0; i < 5000 && !started; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        worker.abandon();
        for (int i = 0; i < 5000 && outcome == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(outcome, 2) << page.substr(0, 8);
    }
}

TEST(MemoryAccount, ABlockFreedOnAnotherThreadOrUnderAPauseLeavesTheAccountAlone)
{
    SKIP_UNLESS_CHARGED();
    MemoryAccount account(mebibyte);
    std::atomic<std::string*> handedOver = nullptr;
    std::thread other([&] {
        while (!handedOver)
            std::this_thread::yield();
        delete handedOver.load();
    });
    auto* foreign = new std::string(10'000, 'y');
    {
        const MemoryAccount::Charge charge(account);
        auto* made = new std::string(10'000, 'x');
        const std::size_t held = account.held();
        // Freed away from the account's thread, as a shown page's record is: the account neither gains nor loses.
        handedOver = made;
        other.join();
        EXPECT_EQ(account.held(), held);
        {
            const MemoryAccount::Pause pause;
            delete foreign;
            EXPECT_EQ(MemoryAccount::current(), nullptr);
        }
        EXPECT_EQ(account.held(), held);
        EXPECT_EQ(MemoryAccount::current(), &account);
    }
    EXPECT_EQ(MemoryAccount::current(), nullptr);
}

TEST(MemoryAccount, TheLayoutsAndTheParsersAllocationsReachIt)
{
    // The layout is a shared library of the system: its own code's allocations come to the game's functions.
    if (allocationsAreCharged) {
        std::string sheet;
        for (int i = 0; i < 2000; ++i)
            sheet += ".c" + std::to_string(i) + " { margin: 1px; color: red }\n";
        MemoryAccount account(64 * mebibyte);
        {
            const MemoryAccount::Charge charge(account);
            litehtml::context context;
            context.load_master_stylesheet(sheet.c_str());
            EXPECT_GT(account.held(), 100 * sheet.size() / 100);
        }
        EXPECT_LT(account.held(), 4096u);
    }
    // The parser is C, and takes through the arena's hooks, which charge the account and end the parse when refused.
    std::string page = "<p>";
    for (int i = 0; i < 20'000; ++i)
        page += "<b>word</b> ";
    for (const std::size_t budget : {64 * mebibyte, mebibyte}) {
        MemoryAccount account(budget);
        const MemoryAccount::Charge charge(account);
        ParseArena arena;
        const bool parsed = arena.parse(page, 0) != nullptr;
        EXPECT_EQ(parsed, budget > mebibyte) << budget;
        EXPECT_GE(account.peak(), std::min(budget - 4096, arena.peakBytes())) << budget;
        EXPECT_LE(account.peak(), budget);
    }
}

TEST(MemoryAccount, TheLayoutsOwnParseIsMadeInTheArenaLentOnItsThread)
{
    // The layout calls the parser by its name, as this test does, and lets the tree go through the parser's default
    // allocator, which is the C library's.
    GumboOptions options{};
    options.allocator = [](void*, std::size_t size) { return std::malloc(size); };
    options.deallocator = [](void*, void* block) { std::free(block); };
    std::string page = "<p>";
    for (int i = 0; i < 20'000; ++i)
        page += "<b>word</b> ";
    {
        MemoryAccount account(64 * mebibyte);
        const MemoryAccount::Charge charge(account);
        ParseArena arena;
        const ParseArena::Lend lend(arena);
        GumboOutput* tree = gumbo_parse(page.c_str());
        ASSERT_NE(tree, nullptr);
        EXPECT_GT(arena.peakBytes(), page.size());
        EXPECT_GT(account.held(), page.size()) << "charged";
        gumbo_destroy_output(&options, tree);
        EXPECT_LT(account.held(), 4096u) << "let go as the layout lets it go";
    }
    {
        MemoryAccount account(mebibyte);
        const MemoryAccount::Charge charge(account);
        ParseArena arena;
        const ParseArena::Lend lend(arena);
        EXPECT_THROW(gumbo_parse(page.c_str()), MemoryAccount::Refused) << "past the account, the layout unwinds";
    }
    // With no arena lent, the parser is its own.
    GumboOutput* own = gumbo_parse(page.c_str());
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->root->type, GUMBO_NODE_ELEMENT);
    EXPECT_EQ(own->root->v.element.tag, GUMBO_TAG_HTML);
    gumbo_destroy_output(&options, own);
}

} // namespace
} // namespace engine
