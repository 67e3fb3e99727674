/*
 * Repairs the pedal train, seats its passengers and takes the ride, checking at each step that a
 * wrong move is turned down and a right one accepted. play fixes the order, and each stage begins
 * in the state that the last one left. Most stages go through grab, which leaves the finger down,
 * then slide to a target and release. How many wheels are missing differs between visits, so
 * findTrainWithout comes back until the wanted number turns up. The bare axles are counted afresh
 * from the scene whenever a wheel has been carried.
 */
#include "tests/tour/Navigation.h"
#include "tests/tour/Visit.h"

#include <algorithm>

namespace fair::tour {
namespace {

constexpr int pedalTrain = 9;

/// Presses the thing until it answers by jumping up, and leaves the finger on it.
void grab(Tour& tour, const Ref<Node>& thing, Vec2 offset = {})
{
    // Read before the first press, because a higher z than this is the only sign that the thing
    // has been picked up.
    const int restingZ = thing->z();
    const auto isHeld = [&] { return thing->z() > restingZ; };
    tour.keepTrying(
        "picking up " + pictureOf(thing),
        [&] {
            tour.press(thing->worldPosition() + offset);
            // A press that missed is lifted again, so that the next try begins with a new touch.
            // After a success the finger stays down, and the caller has to release it.
            if (!isHeld())
                tour.release();
        },
        isHeld);
}

/// The axles that are bare, whichever way their blinking stands.
std::vector<Ref<Node>> bareAxles(Tour& tour)
{
    // The pictures of bare axles hang as children from the parts of the train. Their tag is the
    // number of the part, counted from 0.
    std::vector<Ref<Node>> axles;
    for (const Ref<Node>& part : tour.findAll("Kereta"))
        for (Node* child : part->children())
            if (pictureOf(child) == "KeretaRodaHelp.png")
                axles.emplace_back(child);
    return axles;
}

/// Carries the loose wheel of the axle's colour to a place.
Ref<Node> carryWheel(Tour& tour, const Ref<Node>& axle, Vec2 to)
{
    // Tags count from 0 and pictures from 1, so an axle tagged 0 takes Roda1Lepas.
    const Ref<Node> wheel = tour.waitFor(format("Roda%dLepas", axle->tag() + 1));
    grab(tour, wheel);
    tour.slideTo(to);
    tour.release();
    // Gives the wheel time to snap on or go back before the caller looks at it.
    tour.wait(0.9f);
    return wheel;
}

void fitWheels(Tour& tour, std::size_t toLeave)
{
    // With three bare axles and one to leave, two wheels are fitted. With no more bare axles than
    // that, nothing happens. The list shrinks in step with the scene, which is why each fresh
    // count must be one less than the list.
    for (auto axles = bareAxles(tour); axles.size() > toLeave; axles.pop_back()) {
        // Let go of 15 to the side and 30 above the axle, so that the wheel has to snap rather
        // than merely lie where it was dropped.
        carryWheel(tour, axles.back(), axles.back()->worldPosition() + Vec2{15, 30});
        tour.expect(bareAxles(tour).size() == axles.size() - 1, "a wheel must snap onto its own axle");
    }
}

void misplaceWheel(Tour& tour)
{
    // At least one axle must be bare here, so this has to run before the wheels are fitted.
    const auto axles = bareAxles(tour);
    const int part = axles[0]->tag();
    // The axles of two overturned carriages can lie so close that a wheel covers both.
    const auto foreign = std::ranges::find_if(axles, [&](const Node* axle) {
        return std::ranges::none_of(axles, [&](const Node* own) {
            return own->tag() == part && distance(own->worldPosition(), axle->worldPosition()) < 80;
        });
    });
    // Without such an axle the wheel goes to one that is found by its picture: parts 0 and 1 try
    // KeretaRoda4, the others KeretaRoda1.
    const Ref<Node> target = foreign != axles.end() ? *foreign : tour.find(part < 2 ? "KeretaRoda4" : "KeretaRoda1");

    // Noted before the wheel is lifted, as the place to which it must return.
    const Vec2 spot = tour.find(format("Roda%dLepas", part + 1))->position();
    const Ref<Node> wheel = carryWheel(tour, axles[0], target->worldPosition());
    tour.expect(bareAxles(tour).size() == axles.size() && wheel->isVisible() && distance(wheel->position(), spot) < 1,
                "a wheel dropped on another part's axle must go back");
}

void hammerCarriages(Tour& tour)
{
    const Ref<Node> hammer = tour.find("palu");
    for (const char* picture : {"KeretaGerbong3", "KeretaGerbong2"}) {
        const Ref<Node> carriage = tour.find(picture);
        grab(tour, hammer);
        tour.slideTo(carriage->position() + Vec2{56, -70});
        tour.release();
        tour.wait(0.9f);
        tour.shot("hammering");
        // An overturned carriage is rotated, and 0 means that it is upright again.
        tour.waitUntil("the carriage to stand up", [&] { return carriage->rotation() == 0; });
        tour.wait(0.7f);
    }
}

void drillChimney(Tour& tour)
{
    tour.waitFor("Pointer");
    tour.shot("chimney");
    const Ref<Node> drill = tour.find("BorDrei");
    const Vec2 rack = drill->position();
    // A short touch above the drill's position, with no drag, must leave it where it was one
    // second later.
    tour.tap(rack + Vec2{0, 80});
    tour.wait(1);
    tour.expect(distance(drill->position(), rack) < 1, "a tool that is only tapped must come back to its place");

    grab(tour, drill);
    tour.slideTo(middleOf(tour.find("CerobongPenyok")) + Vec2{150, -70}, 0.6f);
    tour.release();
    tour.wait(1);
    tour.shot("drilling");
    tour.waitFor("KeretaCerobongLurus");
}

void brushScratches(Tour& tour)
{
    const auto scratches = tour.findAll("Lecet");
    tour.expect(scratches.size() == 32, "all 32 scratches must be in sight");
    grab(tour, tour.find("KuasAjaib"));
    // The finger is kept inside this edge. If the width were 1366, a grip at 1385 would be pulled
    // back to 1365.
    const float rightEdge = scratches[0]->parent()->parent()->width() - 1;
    // The brush is held through the whole round, and moves on only when the scratch under it has
    // faded to nothing.
    for (const Ref<Node>& scratch : scratches) {
        const Vec2 grip = scratch->worldPosition() + Vec2{65, 92};
        tour.slideTo({std::min(grip.x, rightEdge), grip.y}, 0.1f);
        if (scratch == scratches[10])
            tour.shot("brushing");
        tour.waitUntil(
            "the scratch to go", [&] { return scratch->opacity() == 0; }, 3);
    }
    tour.release();
}

void stoke(Tour& tour)
{
    const Ref<Node> shovel = tour.waitFor("Sekop");
    const Ref<Node> furnace = tour.find("KeretaDalam");
    tour.wait(1.2f);
    tour.shot("furnace");
    grab(tour, shovel);
    // The first load is dropped away from the furnace and must not count: the lid still has to be
    // open before the fifth load that follows.
    tour.slideTo({800, 600});
    tour.release();

    for (int load = 1; load <= 5; ++load) {
        tour.wait(2);
        // Asked before each load, so the last time it proves that four loads have not closed the
        // lid.
        tour.expect(tour.sees("KeretaTutupBuka"), "the furnace must stay open for five loads");
        grab(tour, shovel);
        tour.slideTo(middleOf(furnace) + Vec2{90, -24});
        if (load == 1)
            tour.shot("stoking");
        tour.release();
    }
    tour.waitUntil(
        "the lid to close", [&] { return !tour.sees("KeretaTutupBuka"); }, 3);
}

void carryPassenger(Tour& tour, const char* part, bool takesThem)
{
    tour.waitUntil("a passenger to wait", [&] { return !tour.children("Idle").empty(); });
    const Ref<Node> child = tour.children("Idle")[0];
    tour.drag(middleOf(child), middleOf(tour.find(part)));
    tour.wait(0.1f);
    // A passenger who is turned down shows the falling animation at once, and one who is taken
    // does not.
    tour.expect(tour.children("Terjatuh").empty() == takesThem, "only an empty carriage must take a passenger");
    tour.wait(1.1f);
}

void board(Tour& tour)
{
    tour.waitUntil("two passengers", [&] { return tour.children("Idle").size() == 2; });
    tour.shot("passengers");
    // The order carries the test: the locomotive refuses, the second carriage takes a passenger,
    // and then the same carriage refuses because it is full.
    carryPassenger(tour, "KeretaLokomotif", false);
    carryPassenger(tour, "KeretaGerbong2", true);
    carryPassenger(tour, "KeretaGerbong2", false);
    carryPassenger(tour, "KeretaGerbong1", true);
    tour.wait(1.5f);
    tour.shot("boarding");
    carryPassenger(tour, "KeretaGerbong3", true);
}

void ride(Tour& tour)
{
    const Ref<Node> lever = tour.waitFor("TuasKecepatan");
    const Ref<Node> wheel = tour.find("KeretaRoda1");
    const auto speed = [&] {
        const float before = wheel->rotation();
        tour.wait(1);
        // Four degrees of the wheel make one unit of speed, and the wheel turns towards smaller
        // angles. A change from 0 to -1400 within the second gives 350.
        return (before - wheel->rotation()) / 4;
    };
    tour.expect(std::abs(speed() - 350) < 8, "the ride must start at top speed");
    tour.shot("leaving");
    tour.drag(lever->position(), lever->position() + Vec2{219, 30});
    tour.expect(std::abs(speed() - 175) < 8 && !tour.sees("IconPanah"), "the lever must slow the train");
    // The lever went 219 to the right and is now pulled 400 to the left, further than it came, so
    // the end of the panel has to stop it.
    tour.drag(lever->position(), lever->position() - Vec2{400, 0}, 1);
    tour.expect(std::abs(speed() - 345) < 8, "the lever must stop at the end of its panel");

    for (const std::string greeting : {"Dino29Senang", "Dino23Senang"}) {
        const auto greets = [&](Node& node) {
            const auto* figure = dynamic_cast<Skeleton*>(&node);
            return figure && figure->animationName(1) == greeting;
        };
        tour.waitUntil(greeting, [&] { return !tour.findAll(greets).empty(); });
        tour.wait(1.3f);
        tour.shot("dinosaur");
    }
}

/// Leaves and comes back until the train has lost that many wheels.
void findTrainWithout(Tour& tour, std::size_t wheels)
{
    // Each round that finds the wrong number goes back to the map and enters again. After 30
    // rounds the tour fails rather than going on for ever.
    for (int tries = 0; tries < 30; ++tries) {
        tour.waitForScreen("SceneOdongOdong1_ReparasiKereta");
        tour.wait(2.5f);
        const std::size_t missing = bareAxles(tour).size();
        tour.expect(missing == 2 || missing == 3, "two or three wheels must be missing");
        if (missing == wheels)
            return;
        tour.pressBack();
        tour.waitForScreen("SceneMap");
        reachMap(tour);
        enterAttraction(tour, pedalTrain);
    }
    throw Failure(format("the train never lost %zu wheels", wheels));
}

void play(Tour& tour)
{
    // The two families between them mend both kinds of train.
    findTrainWithout(tour, tour.speaksEnglish() ? 3 : 2);
    tour.shot("garage");
    // Comes first among the repairs, while there are still bare axles.
    misplaceWheel(tour);
    // The wheels may go on early: some of them, or all, which leaves their own step nothing to do.
    fitWheels(tour, tour.choose(0, 1));
    hammerCarriages(tour);
    drillChimney(tour);
    brushScratches(tour);
    tour.wait(1.5f);
    tour.shot("polished");
    fitWheels(tour, 0);
    stoke(tour);
    board(tour);
    ride(tour);
    tour.watchResult();
}

const Registration visit({.name = "pedal-train", .attraction = pedalTrain, .stars = 3, .play = play});

} // namespace
} // namespace fair::tour
