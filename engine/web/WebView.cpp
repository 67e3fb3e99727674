#include "engine/web/WebView.h"

#include "engine/base/MemoryAccount.h"
#include "engine/base/Worker.h"
#include "engine/render/Canvas.h"
#include "engine/web/Address.h"
#include "engine/web/PageReading.h"

#include <algorithm>

namespace engine {
namespace {

/// Pages that are done with are let go of away from the frame. Their reading runs on a worker of each view, which a
/// new load abandons, so letting go never waits behind a page that is still being read. Never destroyed, so that its
/// thread never ends while the process exits.
Worker& freeingWorker()
{
    static Worker& worker = *new Worker("web pages let go");
    return worker;
}

/// The readers of views that have gone, each with a thread that waits for work. A view takes one, so that threads do
/// not come and go with views, and none ends while the process exits. Main thread only.
std::vector<std::unique_ptr<Worker>>& idleReaders()
{
    static auto& readers = *new std::vector<std::unique_ptr<Worker>>;
    return readers;
}

/// An abandoned reading stops at its next allocation, and so soon gives its thread back; a few of them may still be
/// unwinding at once, and past them a new reading waits for one to be done.
constexpr int maxLeftOverReadings = 2;

const std::shared_ptr<Worker::ThreadCap>& pageThreads()
{
    static const auto& cap = *new std::shared_ptr(std::make_shared<Worker::ThreadCap>(maxLeftOverReadings));
    return cap;
}

std::unique_ptr<Worker> takeReader()
{
    auto& readers = idleReaders();
    if (readers.empty())
        return std::make_unique<Worker>("web page", pageThreads());
    std::unique_ptr<Worker> reader = std::move(readers.back());
    readers.pop_back();
    return reader;
}

/// From the arrival of a page's body, after which what it refers to is left out; laying it out comes after.
constexpr float filesSeconds = 8;
/// From the arrival of a page's body, after which a page that is not yet laid out fails.
constexpr float deadlineSeconds = 10;

bool isPage(const HttpResponse& response)
{
    const std::string& type = response.contentType;
    return response.succeeded() && (type.empty() || type.starts_with("text/") || type.find("html") != type.npos);
}

} // namespace

/// Lies over the view and tells taps from drags.
class WebView::Glass : public Layer {
public:
    explicit Glass(WebView& view) : view_(view) { startUpdates(); }

    bool touchBegan(const Touch& touch) override
    {
        if (!isShown() || !view_.page_ || !Rect({}, view_.size()).contains(view_.toLocal(touch.location)))
            return false;
        finger_ = Resting;
        speed_ = {};
        return true;
    }

    void touchMoved(const Touch& touch) override
    {
        if (finger_ == Away || (finger_ == Resting && distance(touch.location, touch.start) < tapReach))
            return;
        const Vec2 from = std::exchange(finger_, Dragging) == Resting ? touch.start : touch.previous;
        speed_ = view_.toWindow(from) - view_.toWindow(touch.location);
        view_.scrollBy(speed_);
    }

    void touchEnded(const Touch& touch) override
    {
        if (std::exchange(finger_, Away) == Resting && isShown())
            view_.followLinkAt(touch.start);
    }

private:
    static constexpr float tapReach = 12;

    /// The input holds on to the glass until the touch ends, and by then the view may be gone.
    void onExit() override { finger_ = Away; }

    /// A page that is let go of glides on; one that is held still soon loses its speed.
    void update(float) override
    {
        if (finger_ == Away && speed_.length() > 0.5f)
            view_.scrollBy(speed_);
        speed_ = speed_ * (finger_ == Away ? 0.94f : 0.6f);
    }

    WebView& view_;
    enum { Away, Resting, Dragging } finger_ = Away;
    /// In pixels of the page for each step.
    Vec2 speed_;
};

WebView::WebView(Size size, std::string font) : font_(std::move(font)), reader_(takeReader())
{
    setSize(size);
    setAnchor({0.5f, 0.5f});
    add(make<Glass>(*this));
    startUpdates();
}

WebView::~WebView()
{
    abandonLoad();
    freeAway(std::move(page_));
    idleReaders().push_back(std::move(reader_));
}

void WebView::freeAway(std::shared_ptr<void> page)
{
    if (page)
        freeingWorker().post([page = std::move(page)]() mutable {
            page.reset();
            returnFreedMemory();
        });
}

bool WebView::readingsEndWithin(std::chrono::milliseconds time)
{
    return LivingPages::allGoneWithin(time);
}

void WebView::load(const std::string& url)
{
    wanted_ = {url};
}

void WebView::goBack()
{
    if (canGoBack())
        wanted_ = {.url = history_[history_.size() - 2].url, .goesBack = true};
}

float WebView::secondsSinceBody() const
{
    return std::chrono::duration<float>(clock() - bodyArrived_).count();
}

void WebView::update(float)
{
    if (const auto navigation = std::exchange(wanted_, std::nullopt); navigation && mayLoad(navigation->url))
        start(*navigation);
    if (!incoming_)
        return;
    // Kept by the clock, not by steps, which stretch when frames are slow.
    const float sinceBody = secondsSinceBody();
    // While the page is being read, the worker has its files; in between, they may be fetching.
    if (sinceBody > filesSeconds && incoming_->files().isFetching())
        incoming_->files().stopFetching();
    if (sinceBody > deadlineSeconds) {
        keepUntilFrameEnds(this);
        const Navigation navigation = std::exchange(incomingNavigation_, {});
        abandonLoad();
        fail(navigation);
    }
}

void WebView::onExit()
{
    abandonLoad();
}

void WebView::abandonLoad()
{
    request_ = {};
    reading_.reset();
    // What is still being read goes on to its end on a thread of its own, and is then let go of there.
    if (std::exchange(isOnWorker_, false))
        reader_->abandon();
    if (incoming_ && incoming_->files().isFetching())
        incoming_->files().stopFetching();
    freeAway(std::move(incoming_));
}

bool WebView::mayLoad(const std::string& url)
{
    // A callback may remove the view.
    keepUntilFrameEnds(this);
    return (!onShouldStartLoading || onShouldStartLoading(this, url)) && isOnStage();
}

void WebView::start(const Navigation& navigation)
{
    abandonLoad();
    request_ = {navigation.url, [this, navigation](HttpResponse& response) { receive(navigation, response); },
                HttpRequest::defaultMaxBytes, Redirects::Report};
}

void WebView::redirect(const Navigation& navigation, std::string location)
{
    if (const std::string fragment = fragmentOf(navigation.url); !fragment.empty() && fragmentOf(location).empty())
        location = withoutFragment(location) + "#" + fragment;

    const bool wanted = mayLoad(location);
    if (!isOnStage())
        return;
    if (wanted && navigation.redirects < maxRedirects && isSafeRedirect(navigation.url, location))
        start({location, navigation.goesBack, navigation.redirects + 1});
    else if (wanted || !page_)
        fail(navigation);
    else if (onDidFinishLoading)
        onDidFinishLoading(this, url());
}

void WebView::fail(const Navigation& navigation)
{
    if (onDidFailLoading)
        onDidFailLoading(this, navigation.url);
}

void WebView::receive(const Navigation& navigation, HttpResponse& response)
{
    keepUntilFrameEnds(this);
    if (!response.location.empty())
        return redirect(navigation, response.location);
    const auto font = Font::load(font_);
    if (!font || !isPage(response))
        return fail(navigation);
    incoming_ =
        std::make_shared<PageReading>(response.url, std::move(response.body), font->twin(), size(), scalesPageToFit_);
    incomingNavigation_ = navigation;
    bodyArrived_ = clock();
    read(navigation, withoutFragment(response.url));
}

void WebView::read(const Navigation& navigation, const std::string& url)
{
    reading_ = std::make_shared<bool>();
    isOnWorker_ = true;
    using Outcome = PageReading::Outcome;
    runThen<Outcome>(
        *reader_, reading_,
        [reading = incoming_]() mutable {
            const Outcome outcome = reading->read();
            // What a reading that has ended took is given back to the system, the reading itself too if it is let go.
            if (outcome != Outcome::WantsFiles) {
                reading.reset();
                returnFreedMemory();
            }
            return outcome;
        },
        [this, navigation, url](std::optional<Outcome> answer) {
            keepUntilFrameEnds(this);
            isOnWorker_ = false;
            // A page whose reading threw is one that did not load. An abandoned reading's answer comes to no one: the
            // view let it go when it abandoned it.
            const Outcome outcome = answer.value_or(Outcome::Failed);
            if (outcome == Outcome::Complete) {
                arrive(navigation, url);
            } else if (outcome == Outcome::WantsFiles && secondsSinceBody() > filesSeconds) {
                incoming_->files().stopFetching();
                read(navigation, url);
            } else if (outcome == Outcome::WantsFiles) {
                incoming_->files().fetch([this, navigation, url, stillWanted = std::weak_ptr(reading_)] {
                    if (!stillWanted.expired())
                        read(navigation, url);
                });
            } else {
                abandonLoad();
                fail(navigation);
            }
        });
}

void WebView::arrive(const Navigation& navigation, const std::string& url)
{
    reading_.reset();
    freeAway(std::exchange(page_, incoming_->takePage()));
    freeAway(std::move(incoming_));
    if (navigation.goesBack && canGoBack()) {
        history_.pop_back();
        scrollTo(history_.back().scroll);
    } else {
        if (url != this->url())
            history_.push_back({url});
        scrollTo(page_->placeOf(fragmentOf(navigation.url)));
    }
    if (onDidFinishLoading)
        onDidFinishLoading(this, url);
}

Size WebView::windowSize() const
{
    return size() * (1 / page_->zoom());
}

Transform WebView::windowToNode() const
{
    const float zoom = width() / windowSize().width;
    return Transform::translation({0, height()}) * Transform::scaling({zoom, -zoom});
}

Vec2 WebView::toWindow(Vec2 world) const
{
    return windowToNode().inverse()(toLocal(world));
}

void WebView::scrollTo(Vec2 corner)
{
    const Size window = windowSize();
    history_.back().scroll = {std::clamp(corner.x, 0.f, std::max(0.f, page_->size().width - window.width)),
                              std::clamp(corner.y, 0.f, std::max(0.f, page_->size().height - window.height))};
}

void WebView::scrollBy(Vec2 offset)
{
    scrollTo(history_.back().scroll + offset);
}

void WebView::followLinkAt(Vec2 world)
{
    const std::string link = page_->linkAt(toWindow(world), history_.back().scroll);
    if (link.find('#') != link.npos && withoutFragment(link) == url())
        scrollTo(page_->placeOf(fragmentOf(link)));
    else if (!link.empty())
        load(link);
}

void WebView::draw(Canvas& canvas) const
{
    canvas.fillRect({{}, size()});
    if (!page_)
        return;
    canvas.setTransform(canvas.transform() * windowToNode());
    page_->draw(canvas, {history_.back().scroll, windowSize()});
}

} // namespace engine
