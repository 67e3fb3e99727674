/*
 * Answers link, anchor and drawing requests for a laid-out page from its record, and keeps the
 * process-wide count of living members that a caller can wait on to reach zero.
 */
#include "engine/web/WebPage.h"

#include <cmath>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

/// What lives, on any thread. Never destroyed, since a page may end while the process exits.
struct Living {
    std::mutex mutex;
    std::condition_variable gone;
    int count = 0;
};

Living& living()
{
    static auto& pages = *new Living;
    return pages;
}

} // namespace

LivingPages::Member::Member()
{
    const std::scoped_lock lock(living().mutex);
    ++living().count;
}

LivingPages::Member::~Member()
{
    Living& pages = living();
    const std::scoped_lock lock(pages.mutex);
    if (--pages.count == 0)
        pages.gone.notify_all();
}

bool LivingPages::allGoneWithin(std::chrono::milliseconds time)
{
    Living& pages = living();
    std::unique_lock lock(pages.mutex);
    // The count is tested before any wait, so this returns true at once when it is already zero.
    return pages.gone.wait_for(lock, time, [&] { return pages.count == 0; });
}

WebPage::WebPage(std::list<PageFont> fonts, PageRecord record, Size size, float zoom)
    : fonts_(std::move(fonts)), record_(std::move(record)), size_(size), zoom_(zoom)
{
}

std::string WebPage::linkAt(Vec2 point, Vec2 scroll) const
{
    return record_.linkAt(point + scroll);
}

Vec2 WebPage::placeOf(const std::string& name) const
{
    // x stays 0, so going to a named element also asks for the page's left edge.
    return {0, name.empty() ? 0 : record_.placeOf(name)};
}

void WebPage::draw(Canvas& canvas, const Rect& part)
{
    words_.beginFrame();
    // Only the corner is rounded: a part at y 10.4 is drawn from 10, its size unchanged.
    record_.draw(canvas, {{std::round(part.x), std::round(part.y)}, part.size()}, words_);
    words_.endFrame();
}

} // namespace engine
