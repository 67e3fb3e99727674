// What the program's own allocation functions cost a thread with no memory account, as the main thread is, against
// one whose allocations are charged, and against malloc itself. Built a second time without the game's library, as
// memory_bench_standard, it measures the standard library's own functions in their place.

#if !defined(STANDARD_ALLOCATION)
#include "engine/base/MemoryAccount.h"
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void newAndDelete(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        void* block = ::operator new(size);
        benchmark::DoNotOptimize(block);
        ::operator delete(block);
    }
}

#if !defined(STANDARD_ALLOCATION)
void charged(benchmark::State& state)
{
    engine::MemoryAccount account(64 << 20);
    const engine::MemoryAccount::Charge charge(account);
    newAndDelete(state);
}
BENCHMARK(charged)->Arg(32)->Arg(1000);
#endif

void mallocAndFree(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        void* block = std::malloc(size);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

BENCHMARK(mallocAndFree)->Arg(32)->Arg(1000);
BENCHMARK(newAndDelete)->Arg(32)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
