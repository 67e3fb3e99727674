#include "engine/base/MemoryAccount.h"

#include "engine/base/StandIn.h"
#include "engine/base/Worker.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <utility>

namespace engine {
namespace {

// Read by every allocation of every thread.
FUNFAIR_HOT_THREAD_LOCAL MemoryAccount* charged = nullptr;

/// What is left to allocate when an account refuses: unwinding from it, unless the thread already unwinds, where a
/// second exception would end the process.
void refuse()
{
    throw MemoryAccount::Refused(jobAbandoned());
}

/// The block is charged at the size that malloc made it, which the budget holds to as well.
void chargeOrRefuse(MemoryAccount& account, void* block)
{
    const std::size_t taken = malloc_usable_size(block);
    if (account.refuses(taken) && std::uncaught_exceptions() == 0) {
        std::free(block);
        refuse();
    }
    account.charge(taken);
}

/// Takes a block with `take`, as `operator new` does: asking the new handler for room until it has none.
template <class Take>
void* allocateWith(std::size_t size, Take take)
{
    MemoryAccount* account = charged;
    if (account && account->refuses(size) && std::uncaught_exceptions() == 0)
        refuse();
    for (;;) {
        if (void* block = take(size ? size : 1)) {
            if (account)
                chargeOrRefuse(*account, block);
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* allocate(std::size_t size)
{
    return allocateWith(size, [](std::size_t bytes) { return std::malloc(bytes); });
}

void* allocate(std::size_t size, std::align_val_t alignment)
{
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    return allocateWith(size, [align](std::size_t bytes) {
        void* block = nullptr;
        return posix_memalign(&block, align, bytes) == 0 ? block : nullptr;
    });
}

template <class... Alignment>
void* allocateOrNull(std::size_t size, Alignment... alignment) noexcept
{
    MemoryAccount* account = charged;
    if (account && account->refuses(size))
        return nullptr;
    try {
        return allocate(size, alignment...);
    } catch (...) {
        return nullptr;
    }
}

void release(void* block) noexcept
{
    if (!block)
        return;
    if (MemoryAccount* account = charged)
        account->credit(malloc_usable_size(block));
    std::free(block);
}

} // namespace

const char* MemoryAccount::Refused::what() const noexcept
{
    return abandoned_ ? "the work was abandoned" : "the work took more memory than it may";
}

bool MemoryAccount::refuses(std::size_t bytes) const
{
    return refusing_ && (held_ > budget_ || bytes > budget_ - held_ || jobAbandoned());
}

bool MemoryAccount::take(std::size_t bytes)
{
    if (refuses(bytes))
        return false;
    charge(bytes);
    return true;
}

void MemoryAccount::giveBack(std::size_t bytes)
{
    credit(bytes);
}

MemoryAccount::Charge::Charge(MemoryAccount& account) : previous_(std::exchange(charged, &account)) {}

MemoryAccount::Charge::~Charge()
{
    charged = previous_;
}

MemoryAccount::Pause::Pause() : previous_(std::exchange(charged, nullptr)) {}

MemoryAccount::Pause::~Pause()
{
    charged = previous_;
}

MemoryAccount* MemoryAccount::current()
{
    return charged;
}

void returnFreedMemory()
{
#if defined(__BIONIC__) && defined(M_PURGE_ALL)
    mallopt(M_PURGE_ALL, 0);
#elif defined(__BIONIC__)
    mallopt(M_PURGE, 0);
#else
    malloc_trim(0);
#endif
}

} // namespace engine

// The program's own allocation functions, every form of them, so that what any code of the process allocates on a
// thread that is charged is counted: the game's library defines them, and the libraries that it loads (the layout,
// the parser) find them before the standard library's.

void* operator new(std::size_t size)
{
    return engine::allocate(size);
}

void* operator new[](std::size_t size)
{
    return engine::allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return engine::allocateOrNull(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return engine::allocateOrNull(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return engine::allocate(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return engine::allocate(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return engine::allocateOrNull(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return engine::allocateOrNull(size, alignment);
}

void operator delete(void* block) noexcept
{
    engine::release(block);
}

void operator delete[](void* block) noexcept
{
    engine::release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    engine::release(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    engine::release(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    engine::release(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    engine::release(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    engine::release(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    engine::release(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    engine::release(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    engine::release(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    engine::release(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    engine::release(block);
}
