#include "engine/web/ParseArena.h"

#include "engine/base/MemoryAccount.h"
#include "engine/base/Worker.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace engine {

ParseArena::ParseArena()
{
    options_.userdata = this;
    options_.allocator = &allocate;
    options_.deallocator = &deallocate;
}

ParseArena::~ParseArena()
{
    while (blocks_.next != &blocks_)
        release(blocks_.next);
}

GumboOutput* ParseArena::parse(std::string_view html, int maxErrors)
{
    options_.max_errors = maxErrors;
    started_ = std::chrono::steady_clock::now();
    // Nothing with a destructor lies between here and the parser, which may jump back.
    if (setjmp(ended_) != 0)
        return nullptr;
    return gumbo_parse_with_options(&options_, html.data(), html.size());
}

void* ParseArena::allocate(void* userdata, std::size_t size)
{
    auto& arena = *static_cast<ParseArena*>(userdata);
    if (arena.bytes_ + size > maxBytes ||
        (++arena.allocations_ % 256 == 0 &&
         (jobAbandoned() || std::chrono::steady_clock::now() - arena.started_ > maxTime)))
        std::longjmp(arena.ended_, 1);
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block)
        std::longjmp(arena.ended_, 1);
    // Charged as the program's own allocations are, at the size that malloc gives the block.
    const std::size_t taken = malloc_usable_size(block);
    MemoryAccount* account = MemoryAccount::current();
    if (account && !account->take(taken)) {
        std::free(block);
        std::longjmp(arena.ended_, 1);
    }
    *block = {&arena.blocks_, arena.blocks_.next, size, taken};
    arena.blocks_.next->previous = block;
    arena.blocks_.next = block;
    arena.bytes_ += size;
    arena.taken_ += taken;
    arena.peak_ = std::max(arena.peak_, arena.taken_);
    return block + 1;
}

void ParseArena::deallocate(void* userdata, void* pointer)
{
    if (pointer)
        static_cast<ParseArena*>(userdata)->release(static_cast<Block*>(pointer) - 1);
}

void ParseArena::release(Block* block)
{
    block->previous->next = block->next;
    block->next->previous = block->previous;
    bytes_ -= block->asked;
    taken_ -= block->taken;
    if (MemoryAccount* account = MemoryAccount::current())
        account->giveBack(block->taken);
    std::free(block);
}

} // namespace engine
