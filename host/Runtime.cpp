#include "host/Runtime.h"

#include "engine/net/Http.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "engine/web/WebView.h"
#include "library/Engine.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace fair {
namespace {

/// Left to itself, malloc comes to keep textures on its heap, which is soon full of holes that it never gives back; and
/// it gives each new thread a heap of its own, which keeps what that thread freed. A web page that is read again while
/// its reading runs is read on another thread, one of the few that readings left to unwind may keep: two heaps serve
/// the game's few threads.
void returnLargeBlocksWhenFreed()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    mallopt(M_ARENA_MAX, 2);
}

} // namespace

Runtime::Runtime(const Options& options)
    : java_({.lowEnd = options.lowEnd, .onScreen = [this](const std::string& name) { screens_.push_back(name); }})
{
    returnLargeBlocksWhenFreed();
    setPackageFolder(options.packageFolder);
    if (!setWritableFolder(options.writableFolder))
        logLine("The folder %s cannot be created", options.writableFolder.c_str());
    store().open(writableFolder() + "store.json");
    desktop() = options.desktop;
    if (options.offline && httpSettings().connectTo.empty())
        httpSettings().connectTo = "127.0.0.1:1";
    if (options.seed) {
        seedRandom(*options.seed);
        std::srand(*options.seed);
    }
    nativeEntry(nullptr);
}

Runtime::~Runtime()
{
    // The scenes go first: they may still have something to store.
    director().reset();
    Application::current()->shutDown();
    store().close();
    director().view() = {};
    desktop() = {};
}

SurfaceAttributes Runtime::surfaceAttributes() const
{
    return Application::current()->surfaceAttributes();
}

bool Runtime::launch(Size screen)
{
    director().view().setScreenSize(screen);
    return Application::current()->launch();
}

void Runtime::step(int count)
{
    for (int i = 0; i < count; ++i)
        director().step();
}

void Runtime::enterBackground()
{
    director().input().cancelTouch();
    Application::current()->enterBackground();
}

void Runtime::enterForeground()
{
    Application::current()->enterForeground();
}

bool Runtime::hasEnded() const
{
    return director().hasEnded();
}

int finish(int status)
{
    // Far within the time that a phone or a desktop gives a program to quit; an abandoned reading ends at its next
    // allocation, some milliseconds at most.
    if (!engine::WebView::readingsEndWithin(std::chrono::milliseconds(250))) {
        logLine("A web page's reading still runs: the game ends without its static destructors");
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace fair
