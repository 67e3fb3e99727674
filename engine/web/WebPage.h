#pragma once

#include "engine/web/PageFont.h"
#include "engine/web/PageRecord.h"
#include "engine/web/WordAtlas.h"

#include <chrono>
#include <list>

namespace engine {

/// Counts, on any thread, the readings of pages and the pages that they have made, from their making to their end.
class LivingPages {
public:
    /// Counted while it lives.
    class Member {
    public:
        Member();
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;
    };

    /// Whether every one has been let go of within `time`: until then a reading may still be in the layout, whose
    /// static tables the end of the process would destroy under it.
    static bool allGoneWithin(std::chrono::milliseconds time);
};

/// A laid-out web page as it is shown on the main thread, from the record that its reading made: no call of
/// litehtml's. Places are in CSS pixels, y down.
class WebPage {
public:
    /// `fonts` are those that the record's words are set in. `zoom` is how much smaller the page is drawn than laid
    /// out, to fit the window, or 1.
    WebPage(std::list<PageFont> fonts, PageRecord record, Size size, float zoom);

    Size size() const { return size_; }
    /// The whole address of the link at that point of the window; empty when there is none.
    std::string linkAt(Vec2 point, Vec2 scroll) const;
    /// Of the element with that id or name; the page's corner when there is none.
    Vec2 placeOf(const std::string& name) const;
    /// Shrunk to fit the window, or 1.
    float zoom() const { return zoom_; }
    /// Draws that part of the page with its corner at the canvas's origin.
    void draw(Canvas& canvas, const Rect& part);

private:
    LivingPages::Member living_;
    std::list<PageFont> fonts_;
    PageRecord record_;
    WordAtlas words_;
    Size size_;
    float zoom_;
};

} // namespace engine
