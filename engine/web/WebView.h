#pragma once

#include "engine/base/Worker.h"
#include "engine/net/Http.h"
#include "engine/scene/Layer.h"

#include <chrono>
#include <optional>

namespace engine {

class PageReading;
class WebPage;

/// Shows a web page: text, pictures and CSS, without scripts. A drag scrolls it and a tap follows a link.
/// It loads http and https only, and works only while it is on stage. Anchored at its centre.
class WebView : public Node {
public:
    /// All text is set in the TrueType file `font`. A CSS pixel is a design unit.
    WebView(Size size, std::string font);
    ~WebView() override;

    /// Starts at the next step, in place of any load under way. The old page stays until the new one is complete.
    void load(const std::string& url);
    bool canGoBack() const { return history_.size() > 1; }
    void goBack();
    /// Of the page that is shown; empty before the first.
    std::string url() const { return history_.empty() ? "" : history_.back().url; }

    /// A page that is wider than the view is shrunk to its width, instead of scrolling sideways. Holds for the pages
    /// that arrive from then on.
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    /// Asked before every load: one that was asked for, a tapped link, a step back, a redirect. False drops it.
    /// A load whose redirect is dropped finishes on the page that is shown, or fails when there is none yet.
    std::function<bool(WebView*, const std::string& url)> onShouldStartLoading;
    /// The page has arrived and been laid out, with those of its pictures and style sheets that could be had within a
    /// few seconds. The page's reading happens away from the frame.
    std::function<void(WebView*, const std::string& url)> onDidFinishLoading;
    /// No answer, an error status, something that is not a page, one too large to lay out, one whose reading failed,
    /// and one not laid out within some seconds of its body.
    std::function<void(WebView*, const std::string& url)> onDidFailLoading;

    void draw(Canvas& canvas) const override;

    /// At quit, once the views have gone: whether the readings that they left have all ended within `time`. Until
    /// they have, the process must not run its static destructors.
    static bool readingsEndWithin(std::chrono::milliseconds time);

    /// What a page's waits are kept by: the wall clock, which runs on however long the frames meanwhile. Tests set one
    /// of their own.
    static inline std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;

protected:
    void update(float seconds) override;
    void onExit() override;

private:
    class Glass;

    struct Visit {
        std::string url;
        /// The view's upper-left corner on the page, in CSS pixels, y down.
        Vec2 scroll{};
    };
    struct Navigation {
        std::string url;
        bool goesBack = false;
        int redirects = 0;
    };

    bool mayLoad(const std::string& url);
    void start(const Navigation& navigation);
    void redirect(const Navigation& navigation, std::string location);
    /// The page takes the response's body.
    void receive(const Navigation& navigation, HttpResponse& response);
    /// On the worker, until the page is complete, with its files fetched in between.
    void read(const Navigation& navigation, const std::string& url);
    void arrive(const Navigation& navigation, const std::string& url);
    /// A page, or its reading, is let go of on the worker, where its parts are freed away from the frame.
    static void freeAway(std::shared_ptr<void> page);
    void fail(const Navigation& navigation);
    void abandonLoad();
    /// Since the incoming page's body arrived, by the clock.
    float secondsSinceBody() const;

    /// From the page's pixels, counted from the view's upper-left corner, to the node's space.
    Transform windowToNode() const;
    Size windowSize() const;
    Vec2 toWindow(Vec2 world) const;
    void scrollTo(Vec2 corner);
    void scrollBy(Vec2 offset);
    void followLinkAt(Vec2 world);

    std::string font_;
    bool scalesPageToFit_ = false;
    std::optional<Navigation> wanted_;
    HttpRequest request_;
    /// Reads the incoming page, and is abandoned with it while it reads.
    std::unique_ptr<Worker> reader_;
    bool isOnWorker_ = false;
    std::shared_ptr<PageReading> incoming_;
    Navigation incomingNavigation_;
    /// Lives while the incoming page is being read on the worker.
    std::shared_ptr<bool> reading_;
    std::chrono::steady_clock::time_point bodyArrived_{};
    std::shared_ptr<WebPage> page_;
    std::vector<Visit> history_;
};

} // namespace engine
