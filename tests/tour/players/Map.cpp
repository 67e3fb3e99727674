/*
 * Plays the map as a visitor would and checks the scroll position, the balloons and the greetings
 * along the way. The steps outside the unnamed namespace open the map, find an attraction, bring
 * it into reach and leave, while exploreMap chains the private checks. Those checks lean on the
 * state that the one before leaves behind: turnPages starts and ends on the first page,
 * freeBalloons works there, and the visitors are met one page further on. Things are found by the
 * names of their pictures.
 */
#include "tests/tour/players/Map.h"

#include "library/GlobalVar.h"

#include <algorithm>

namespace fair::tour {
namespace {

/// Plain and decorated.
constexpr std::pair<const char*, const char*> attractionPictures[] = {
    {"IconArumAGerobak", "IconArumBWahana"},
    {"IconBBQATruk", "IconBBQBTruk"},
    {"IconClawADepan", "IconClawBWahana"},
    {"IconSouvenirAWahana", "IconSouvenirBWahana"},
    {"IconMancingAWahana", "IconMancingBWahana"},
    {"IconBianglalaATiang", "IconBianglalaBTiang"},
    {"IconPopCornAGerobak", "IconPopCornBWahana"},
    {"IconRumahHantuARumah", "IconRumahHantuBRumah"},
    {"IconKomediPutarAWahana", "IconKomediPutarBWahana"},
    {"IconKeretaALokomotif", "IconkeretaBLokomotif"},
    {"IconLumbaAWahana", "IconLumbaBWahana"},
    {"IconKoraAPalangDepan", "IconKoraBTiang"},
};

/// A height at which a finger meets neither a button nor a visitor.
constexpr float clearHeight = 580;

// Zero on the first page and 1366 less with each page turned, so the third page reads -2732.
float scrollOf(const Tour& tour)
{
    return tour.find("BGMap")->parent()->x();
}

/// A visitor whom a tap would greet: well on screen, in nobody's way, and clear of the balloon fences.
bool isWithinReach(const Tour& tour, const Node* visitor)
{
    const Vec2 place = visitor->worldPosition();
    // The other's box grows to one and a half times its size about its centre, so a box 100 wide
    // covers 75 to either side. The visitor is itself among the children and could cover its own
    // place, hence the test for identity.
    const auto covers = [&](const Ref<Node>& other) {
        const Rect box = other->worldBox();
        return other != visitor && Rect::around(box.centre(), box.size() * 1.5f).contains(place);
    };
    return place.x > 120 && place.x < GlobalVar::winSize.x - 120 && std::ranges::none_of(tour.children(), covers) &&
           std::ranges::none_of(tour.findAll("Pagar"), covers);
}

/// Waits for such a visitor who plays `animation` and for whom `also` holds.
Ref<Node> waitForVisitor(Tour& tour, const std::string& animation, const Tour::Condition& also)
{
    // Filled in by the check itself, so the caller gets the visitor for whom the conditions held
    // at that moment. If several fit, the last one counts.
    Ref<Node> found;
    const auto look = [&] {
        for (const Ref<Node>& visitor : tour.children(animation))
            if (isWithinReach(tour, visitor) && also())
                found = visitor;
        return found != nullptr;
    };
    tour.waitUntil("a visitor who plays " + animation, look, 900);
    return found;
}

void turnPages(Tour& tour)
{
    tour.expect(!tour.sees("ButtonPrev"), "the first page has no way back");
    for (const float page : {1, 2}) {
        tour.shot("map");
        tour.tapButton("ButtonNext");
        tour.wait(0.6f);
        tour.expect(std::abs(scrollOf(tour) + 1366 * page) < 0.1f, "the next button must turn one page");
    }
    tour.shot("map");
    tour.expect(!tour.sees("ButtonNext"), "the last page has no way on");

    // The finger travels 600 to the right and the fling adds 300, which takes the map from -2732
    // to -1832, between the second and the third page.
    tour.drag({200, clearHeight}, {800, clearHeight}, 0.1f);
    tour.wait(0.6f);
    tour.expect(std::abs(scrollOf(tour) - (-2732 + 900)) < 1, "a fling must add half of its travel");
    tour.tapButton("ButtonPrev");
    tour.wait(0.6f);
    tour.expect(std::abs(scrollOf(tour)) < 0.1f, "from between two pages the previous button leads to the first");
}

void freeBalloons(Tour& tour)
{
    const Ref<Node> balloon = tour.findAll("BalonBiru").front();
    const Vec2 place = balloon->position();
    tour.tap(middleOf(balloon->parent()));
    tour.wait(2);
    tour.shot("balloons");
    tour.expect(balloon->y() > place.y + 100, "a tap on the fence must free its balloons");
    // This tap comes while the balloons are away. It must neither send them off again nor shift
    // the place to which they return, so the position is compared exactly.
    tour.tap(middleOf(balloon->parent()));
    tour.wait(6.7f);
    tour.expect(balloon->position() == place && balloon->opacity() == 255, "the balloons must come back, once");
}

void celebrateAndGreet(Tour& tour)
{
    const Ref<Node> visitor = waitForVisitor(tour, "Jalan", [] { return true; });
    // The picture is a child of its button. The cast is unchecked, so that parent has to remain a
    // Button.
    const auto* button = static_cast<Button*>(tour.find("ButtonHiasan")->parent());
    tour.tap(middleOf(button));
    // The place is read only now, after the tap on the button, because the visitor may have moved
    // on.
    tour.tap(visitor->worldPosition());
    tour.expect(!tour.children("Dadah").empty(), "a tapped visitor must wave");
    tour.wait(1.2f);
    tour.shot("celebration");
    tour.expect(!button->isEnabled(), "the celebration button must rest after a use");
    tour.wait(3);
    tour.expect(button->isEnabled(), "the celebration button must work again, a greeting in between or not");
}

void interruptRequest(Tour& tour)
{
    // A scale below 0.2 catches the bubble while it is still growing. As it is the only one, the
    // search by picture below cannot pick another visitor's bubble.
    const Ref<Node> visitor = waitForVisitor(tour, "Auto", [&] {
        const auto bubbles = tour.findAll("BalonKata");
        return bubbles.size() == 1 && bubbles[0]->scale().x < 0.2f;
    });
    const Ref<Node> bubble = tour.find("BalonKata");
    tour.tap(visitor->worldPosition());
    tour.wait(0.4f);
    tour.expect(!bubble->isShown(), "a greeting must end a request that has only begun");

    // Nobody is tapped this time, so the request can unfold for the picture.
    waitForVisitor(tour, "Auto", [] { return true; });
    tour.wait(0.5f);
    tour.shot("request");
}

} // namespace

void waitForMap(Tour& tour)
{
    tour.waitForScreen("SceneMap");
    // This button is the last to pop in.
    const Ref<Node> button = tour.waitFor("ButtonDressUp")->parent();
    // A button without running actions has finished popping in.
    tour.waitUntil("the map to open", [&] { return button->actionCount() == 0; });
    tour.wait(0.1f);
}

Ref<Node> attractionOnMap(int wahanaIndex)
{
    // The index must be 0 to 11, a row of the table. Only the start of the name is compared, which
    // leaves room for an ending such as .png. The result is null if neither look is in the scene.
    const auto [plain, decorated] = attractionPictures[wahanaIndex];
    Ref<Node> found;
    director().runningScene()->forEachInTree([&](Node& node) {
        if (pictureOf(&node).starts_with(plain) || pictureOf(&node).starts_with(decorated))
            found = &node;
    });
    return found;
}

void scrollMapTo(Tour& tour, Ref<Node> thing)
{
    const float middle = GlobalVar::winSize.x / 2;
    const auto offset = [&] { return middleOf(thing).x - middle; };
    const auto isInReach = [&] { return std::abs(offset()) < middle - 60; };
    const auto drag = [&] {
        // An offset of 700 gives a drag of 700, and one of 1000 is cut to 800, leaving the rest to
        // the next try. A negative offset swaps the two ends and so pulls the map the other way.
        const float half = std::clamp(offset() / 2, -400.f, 400.f);
        tour.drag({middle + half, clearHeight}, {middle - half, clearHeight});
    };
    if (!isInReach())
        tour.keepTrying("scroll to " + pictureOf(thing), drag, isInReach);
}

void leaveMap(Tour& tour, const std::function<void()>& gesture)
{
    // Remembered before the gesture, since the scene may already have changed when the gesture
    // returns.
    const Ref<Scene> map = director().runningScene();
    gesture();
    tour.waitUntil("the map to close", [&] { return director().runningScene() != map; });
}

void exploreMap(Tour& tour)
{
    waitForMap(tour);
    turnPages(tour);
    freeBalloons(tour);
    // The visitors crowd in the middle of the fair.
    tour.tapButton("ButtonNext");
    tour.wait(0.6f);
    celebrateAndGreet(tour);
    interruptRequest(tour);
}

} // namespace fair::tour
