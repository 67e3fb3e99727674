/*
 * Plays the game with a finger and a pair of eyes: it searches the running scene for pictures in
 * sight, moves the touch and steps the game. Waiting rests on `within`, which looks, steps and
 * closes a promotion page that has come up; `waitUntil` turns its running out into a `Failure`.
 * The gestures share `finger_`, so a `press` comes before `slideTo` and `release`. Time is counted
 * in game steps, not by the clock.
 */
#include "tests/tour/Tour.h"

#include "library/CustomVar.h"
#include "library/ads/Promotion.h"
#include "library/ads/TolmiCrossAds.h"
#include "library/ads/TolmiCrossAdsInterstitial.h"

#include <algorithm>
#include <random>

namespace fair::tour {
namespace {

// At least one frame, so that a wait shorter than a step still moves the game on.
int framesIn(float seconds)
{
    return std::max(1, static_cast<int>(std::lround(seconds / stepSeconds)));
}

// An ancestor at opacity 0 hides the node only when each parent from the node up to it cascades
// its opacity.
bool isTransparent(const Node& node)
{
    return node.opacity() == 0 || (node.parent() && node.parent()->cascadesOpacity() && isTransparent(*node.parent()));
}

bool isInSight(const Node& node)
{
    return node.isShown() && !isTransparent(node) && node.worldBox().intersects({{}, director().view().visibleSize()});
}

// Climbs to the ancestor that sits directly in a menu, and asks that menu which button lies at the
// picture's middle. Another button there, or no menu at all, means no.
bool takesTouches(const Node* picture)
{
    for (const Node* node = picture; node; node = node->parent())
        if (const auto* menu = dynamic_cast<const Menu*>(node->parent()))
            return menu->buttonAt(middleOf(picture)) == node;
    return false;
}

} // namespace

Vec2 middleOf(const Node* node)
{
    return node->worldBox().centre();
}

std::string pictureOf(const Node* node)
{
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    if (!sprite)
        return {};
    // Without a slash `rfind` gives `npos`, and `npos + 1` is 0, so the whole name stays. Dropping
    // "EN_" lets one name find the picture in both languages.
    const std::string file = sprite->pictureName().substr(sprite->pictureName().rfind('/') + 1);
    return file.starts_with("EN_") ? file.substr(3) : file;
}

bool Tour::meetsPromotedExit() const
{
    return promotion_ && TolmiCrossAds::isLoaded(promotion::exitUnit());
}

bool Tour::meetsPromotedApps() const
{
    return promotion_ && std::ranges::all_of(promotion::iconUnits, TolmiCrossAds::isLoaded);
}

void Tour::wait(float seconds)
{
    within(seconds, [] { return false; });
}

bool Tour::within(float seconds, const Condition& condition)
{
    // Looks once more than it steps: 3 frames give up to 4 looks, so a condition met by the last
    // step still counts. Frames spent closing a page are not taken off `left`.
    for (int left = framesIn(seconds); !condition(); --left) {
        if (left == 0)
            return false;
        step();
        closePromotionPage();
    }
    return true;
}

void Tour::closePromotionPage()
{
    const Ref<Node> page = director().runningScene();
    if (!closesPages_ || closingPage_ || !dynamic_cast<TolmiCrossAdsInterstitial*>(page.get()))
        return;
    // The waits below run through `within`, which calls this method again; the flag stops that.
    // `Done` clears it even when one of them throws.
    closingPage_ = true;
    const struct Done {
        bool& closing;
        ~Done() { closing = false; }
    } done{closingPage_};

    // Only what lies on the page may be tapped: under it is a screen with buttons of the same pictures.
    const auto isUp = [&] { return director().runningScene() == page.get(); };
    waitUntil("the promotion page to come down", [&] { return !isUp() || !director().isChangingScene(); });
    if (!isUp())
        return;
    shot("promotion-page");
    keepTrying(
        "close the promotion page",
        [&] {
            if (const Ref<Node> close = find("ButtonClose"); close && isUp())
                tap(middleOf(close));
        },
        [&] { return !isUp(); });
    ++promotionPages_;
}

void Tour::waitUntil(const std::string& what, const Condition& condition, float seconds)
{
    expect(within(seconds, condition), "stalled waiting for " + what);
}

void Tour::waitForScreen(const std::string& className, float seconds)
{
    waitUntil(
        className, [&] { return screen() == className && !director().isChangingScene(); }, seconds);
}

Ref<Node> Tour::waitFor(const std::string& picture, float seconds)
{
    waitUntil(
        picture, [&] { return sees(picture); }, seconds);
    return find(picture);
}

void Tour::waitUntilStill(Ref<Node> node)
{
    Rect last;
    int stillFrames = 0;
    waitUntil(pictureOf(node) + " to come to rest", [&] {
        const Rect box = node->worldBox();
        // Six looks in a row must find the box unchanged; a single move sets the count back to 0.
        stillFrames = std::exchange(last, box) == box ? stillFrames + 1 : 0;
        return stillFrames > 5;
    });
}

void Tour::keepTrying(const std::string& what, const std::function<void()>& gesture, const Condition& done,
                      float seconds)
{
    // The steps that the gesture takes count too. The deadline is checked only before a gesture,
    // so the last one still gets its half second.
    const std::uint64_t deadline = director().stepCount() + framesIn(seconds);
    do {
        expect(director().stepCount() < deadline, "stalled trying to " + what);
        gesture();
    } while (!within(0.5f, done));
}

std::vector<Ref<Node>> Tour::findAll(const std::function<bool(Node&)>& matches) const
{
    std::vector<Ref<Node>> found;
    if (Scene* scene = director().runningScene())
        scene->forEachInTree([&](Node& node) {
            if (matches(node) && isInSight(node))
                found.emplace_back(&node);
        });
    return found;
}

std::vector<Ref<Node>> Tour::findAll(const std::string& picture) const
{
    // Only the beginning has to fit: "ButtonPlay" finds "ButtonPlay.png".
    return findAll([&](Node& node) { return pictureOf(&node).starts_with(picture); });
}

Ref<Node> Tour::find(const std::string& picture) const
{
    const auto found = findAll(picture);
    return found.empty() ? nullptr : found.back();
}

std::vector<Ref<Node>> Tour::children(const std::string& animation) const
{
    return findAll([&](Node& node) {
        const auto* figure = dynamic_cast<Skeleton*>(&node);
        return figure && std::ranges::count(CustomVar::pathKarakter, figure->dataName()) > 0 &&
               (animation.empty() || figure->animationName() == animation);
    });
}

void Tour::expect(bool holds, const std::string& what) const
{
    if (!holds)
        throw Failure(what);
}

void Tour::press(Vec2 location)
{
    // A point off the screen is a failure here, while `slideTo` pulls its target back to the edge.
    expect(Rect({}, director().view().visibleSize()).contains(location),
           format("a finger cannot reach (%g, %g)", location.x, location.y));
    finger_ = location;
    director().input().pressTouch(finger_);
    step();
}

void Tour::slideTo(Vec2 location, float seconds)
{
    const Size screen = director().view().visibleSize();
    const Vec2 from = finger_;
    const Vec2 to{std::clamp(location.x, 0.f, screen.width), std::clamp(location.y, 0.f, screen.height)};
    const int frames = framesIn(seconds);
    // Counting from 1 lands the last frame on `to`: 4 frames put the finger at 1/4, 1/2, 3/4 and
    // the whole of the way.
    for (int frame = 1; frame <= frames; ++frame) {
        finger_ = lerp(from, to, static_cast<float>(frame) / frames);
        director().input().moveTouch(finger_);
        step();
    }
}

void Tour::release()
{
    director().input().releaseTouch(finger_);
    step();
}

void Tour::tap(Vec2 location)
{
    press(location);
    wait(0.05f);
    release();
}

void Tour::drag(Vec2 from, Vec2 to, float seconds)
{
    press(from);
    slideTo(to, seconds);
    release();
}

void Tour::tapButton(const std::string& picture)
{
    Ref<Node> button;
    Vec2 lastSeen;
    waitUntil("the button " + picture, [&] {
        const auto pictures = findAll(picture);
        const auto usable = std::ranges::find_if(pictures, takesTouches);
        button = usable == pictures.end() ? nullptr : *usable;
        // One that is still flying in would be gone from under the finger.
        return button && distance(std::exchange(lastSeen, middleOf(button)), middleOf(button)) < 2 &&
               !director().isChangingScene();
    });
    tap(middleOf(button));
}

void Tour::pressBack()
{
    director().input().pressKey(Key::Back);
    step();
}

// Both ends can come up. Each call seeds a fresh generator from `dice_` and keeps its first number
// as the next seed, so the same start and the same calls give the same choices.
int Tour::choose(int low, int high)
{
    std::mt19937_64 generator(dice_);
    dice_ = generator();
    return std::uniform_int_distribution(low, high)(generator);
}

void Tour::watchResult(float seconds)
{
    // `seconds` bounds this first wait alone; the later ones keep their default limits.
    waitFor("RodaResult1", seconds);
    wait(1.5f);
    shot("praise");
    waitFor("PanelTextResult");
    wait(1);
    shot("stars");
    waitForScreen("SceneMap");
}

} // namespace fair::tour
