#pragma once

#include <gumbo.h>

#include <chrono>
#include <csetjmp>
#include <cstddef>
#include <string_view>

namespace engine {

/// What the HTML parser takes for one parse, all of it freed at once with the arena. Past its budget, of bytes held or
/// of time, past what the thread's memory account allows, or once its job is abandoned, the parse is ended by a jump
/// back to where it began: the parser is C, and holds nothing but what it has taken from here.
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

    GumboOptions options_ = kGumboDefaultOptions;
    Block blocks_{&blocks_, &blocks_, 0, 0};
    std::size_t bytes_ = 0;
    std::size_t taken_ = 0;
    std::size_t peak_ = 0;
    std::size_t allocations_ = 0;
    std::chrono::steady_clock::time_point started_{};
    std::jmp_buf ended_{};
};

} // namespace engine
