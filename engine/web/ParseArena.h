#pragma once

#include <gumbo.h>

#include <chrono>
#include <csetjmp>
#include <cstddef>
#include <string_view>

namespace engine {

/// What the HTML parser takes for one parse, all of it freed at once with the arena. Past its budget, of bytes held or
/// of time, past what the thread's memory account allows, or once its job is abandoned, the parse is ended by a jump
/// back to where it began, from its next allocation or from the next stretch of characters that it reads: the parser
/// is C, and holds nothing but what it has taken from here.
class ParseArena {
public:
    static constexpr std::size_t maxBytes = 16 << 20;
    static constexpr auto maxTime = std::chrono::seconds(2);

    ParseArena();
    ~ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    /// Empty when the parse was ended. `maxErrors` as gumbo counts them, 0 for all.
    GumboOutput* parse(std::string_view html, int maxErrors);
    /// The most that the parse has held, as malloc sized its blocks.
    std::size_t peakBytes() const { return peak_; }

    /// The layout parses the page that it is handed itself, through the parser's own allocator, the C library's
    /// malloc: no account would see that tree, nothing could end its parse, and a reading that unwound while the
    /// layout made its elements from it would leave it behind. While a `Lend` lives on a thread, the parse that the
    /// layout asks for there is made in the arena instead, bounded and charged as the game's own are; a parse that
    /// the arena ends is thrown to the layout as a `MemoryAccount::Refused`, and the tree goes with the arena
    /// whatever happens. Elsewhere, the parser is its own.
    class Lend {
    public:
        explicit Lend(ParseArena& arena);
        ~Lend();
        Lend(const Lend&) = delete;
        Lend& operator=(const Lend&) = delete;

    private:
        ParseArena* previous_;
    };

    /// For the parser's functions that the game's library stands in for: the arena lent on this thread, or null.
    static ParseArena* lent();
    /// As the parser reads on by a character: ends the parse once it is past its time, or its job is abandoned.
    void readOn();
    /// The layout's parse, as it asks for it.
    GumboOutput* parseForLayout(const char* html);
    /// As the layout lets its tree go: whether it was this arena's, which lets it go.
    bool destroy(const GumboOutput* output);

private:
    struct alignas(std::max_align_t) Block {
        Block* previous;
        Block* next;
        /// As asked for, which the arena's own budget counts, and as malloc gave it, which the account counts.
        std::size_t asked;
        std::size_t taken;
    };

    static void* allocate(void* userdata, std::size_t size);
    static void deallocate(void* userdata, void* pointer);
    void release(Block* block);
    void releaseAll();

    GumboOptions options_ = kGumboDefaultOptions;
    Block blocks_{&blocks_, &blocks_, 0, 0};
    std::size_t bytes_ = 0;
    std::size_t taken_ = 0;
    std::size_t peak_ = 0;
    std::size_t allocations_ = 0;
    std::size_t characters_ = 0;
    std::chrono::steady_clock::time_point started_{};
    /// The tree of the layout's parse, until the layout lets it go.
    const GumboOutput* lentOutput_ = nullptr;
    std::jmp_buf ended_{};
};

} // namespace engine
