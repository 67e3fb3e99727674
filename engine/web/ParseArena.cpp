#include "engine/web/ParseArena.h"

#include "engine/base/MemoryAccount.h"
#include "engine/base/StandIn.h"
#include "engine/base/Worker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <utility>

namespace engine {
namespace {

thread_local ParseArena* lentHere = nullptr;
/// The arena whose parse runs on this thread: read for every character of every parse.
FUNFAIR_HOT_THREAD_LOCAL ParseArena* parsingHere = nullptr;

} // namespace

ParseArena::ParseArena()
{
    options_.userdata = this;
    options_.allocator = &allocate;
    options_.deallocator = &deallocate;
}

ParseArena::~ParseArena()
{
    releaseAll();
}

GumboOutput* ParseArena::parse(std::string_view html, int maxErrors)
{
    options_.max_errors = maxErrors;
    started_ = std::chrono::steady_clock::now();
    characters_ = 0;
    ParseArena* const outer = std::exchange(parsingHere, this);
    // Nothing with a destructor lies between here and the parser, which may jump back.
    if (setjmp(ended_) != 0) {
        parsingHere = outer;
        return nullptr;
    }
    GumboOutput* output = gumbo_parse_with_options(&options_, html.data(), html.size());
    parsingHere = outer;
    return output;
}

void ParseArena::readOn()
{
    // A long run of text, or a long value, takes nothing from the arena until it is done.
    if (++characters_ % 1024 == 0 &&
        (jobAbandoned() || (characters_ % (64 << 10) == 0 && std::chrono::steady_clock::now() - started_ > maxTime)))
        std::longjmp(ended_, 1);
}

ParseArena::Lend::Lend(ParseArena& arena) : previous_(std::exchange(lentHere, &arena)) {}

ParseArena::Lend::~Lend()
{
    lentHere = previous_;
}

ParseArena* ParseArena::lent()
{
    return lentHere;
}

GumboOutput* ParseArena::parseForLayout(const char* html)
{
    // Errors are not kept: the layout never looks at them.
    GumboOutput* output = parse({html, std::strlen(html)}, 0);
    if (!output)
        throw MemoryAccount::Refused(jobAbandoned());
    lentOutput_ = output;
    return output;
}

bool ParseArena::destroy(const GumboOutput* output)
{
    if (!output || output != lentOutput_)
        return false;
    lentOutput_ = nullptr;
    releaseAll();
    return true;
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

void ParseArena::releaseAll()
{
    while (blocks_.next != &blocks_)
        release(blocks_.next);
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

// The layout finds these first, as it finds the program's allocation functions, and the parser finds its reader of
// characters here too: it calls its own functions by their names.

extern "C" GumboOutput* gumbo_parse(const char* buffer)
{
    if (engine::ParseArena* arena = engine::ParseArena::lent())
        return arena->parseForLayout(buffer);
    static const auto own = engine::ownDefinition<GumboOutput*(const char*)>("gumbo_parse");
    return own(buffer);
}

extern "C" void utf8iterator_next(void* iterator)
{
    static const auto own = engine::ownDefinition<void(void*)>("utf8iterator_next");
    if (engine::ParseArena* arena = engine::parsingHere)
        arena->readOn();
    own(iterator);
}

extern "C" void gumbo_destroy_output(const GumboOptions* options, GumboOutput* output)
{
    if (engine::ParseArena* arena = engine::ParseArena::lent(); arena && arena->destroy(output))
        return;
    static const auto own = engine::ownDefinition<void(const GumboOptions*, GumboOutput*)>("gumbo_destroy_output");
    own(options, output);
}
