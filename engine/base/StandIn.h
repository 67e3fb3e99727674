#pragma once

// For the functions that the game's library defines in place of those of a library that it loads, which finds the
// game's first, as it finds the program's allocation functions.

#include <dlfcn.h>

/// A thread's own variable, read on paths as hot as every allocation or every character parsed: on the desktop in the
/// cheapest way that a library loaded with the program allows. A phone's linker gives a library that is loaded later
/// no such place, and a descriptor is fast there.
#if defined(__ANDROID__)
#define FUNFAIR_HOT_THREAD_LOCAL thread_local
#else
#define FUNFAIR_HOT_THREAD_LOCAL [[gnu::tls_model("initial-exec")]] thread_local
#endif

namespace engine {

/// The library's own definition of a function that the game's library stands in for: the next one after the game's.
template <typename Function>
Function* ownDefinition(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace engine
