/*
 * Plays the carousel from its queue to the result: riders are dropped on horses that must refuse
 * them, then six are seated, then the light show is run. Both the wrong drops and the right ones
 * go through carryToHorse, which reports whether the rider ended up as a child of the horse. The
 * passes are told apart by the drawing depth of the poles, so a horse is chosen by depth and by
 * place together.
 */
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Queues.h"

#include <algorithm>

namespace fair::tour {
namespace {

// Depths of the poles: a horse on the back pass must refuse a rider, one on the front pass may
// take one.
constexpr int backPass = 0;
constexpr int frontPass = 2;

/// Whether a horse in front overlaps this pole's.
bool isCovered(const Node& pole)
{
    // Looks at the pole's siblings, and the distance must be under 180: a pole at 500 is covered
    // by a front horse at 620, but not by one at 680.
    return std::ranges::any_of(pole.parent()->children(), [&pole](const Node* other) {
        return other != &pole && other->z() == frontPass && other->childNamed("Kuda") &&
               std::abs(other->x() - pole.x()) < 180;
    });
}

/// Waits for an empty horse in full view on that pass, within `reach` of a place on the track.
Ref<Node> waitForHorse(Tour& tour, int pass, float x, float reach)
{
    std::vector<Ref<Node>> horses;
    // Each check fills the list anew, so the horse returned is one that the latest check found
    // empty and uncovered.
    tour.waitUntil("an empty horse", [&] {
        horses = tour.findAll([&](Node& node) {
            return node.name() == "Kuda" && node.parent()->z() == pass && !node.childNamed("Pelanggan") &&
                   std::abs(node.parent()->x() - inLayout(x, 0).x) < reach && !isCovered(*node.parent());
        });
        return !horses.empty();
    });
    return horses.front();
}

/// Carries the child to such a horse and lets go. True when it then sits on it.
bool carryToHorse(Tour& tour, const Ref<Node>& rider, int pass, float x, float reach)
{
    // The child is picked up and held near the place before a horse is looked for, so that only a
    // slide of 0.1 seconds lies between finding the horse and letting go.
    tour.press(middleOf(rider));
    tour.slideTo(inLayout(x, 400));
    tour.expect(!tour.children("Kiwir").empty(), "a child who is picked up must dangle");
    const Ref<Node> horse = waitForHorse(tour, pass, x, reach);
    tour.slideTo(middleOf(horse), 0.1f);
    tour.release();
    tour.wait(0.15f);
    return rider->parent() == horse.get();
}

Ref<Node> waitForRider(Tour& tour, const std::string& animation)
{
    // No frame passes between the last check and the second lookup, so the list still has a first
    // child.
    tour.waitUntil("a rider", [&] { return !tour.children(animation).empty(); });
    return tour.children(animation).front();
}

void dropInWrongPlaces(Tour& tour)
{
    const Ref<Node> rider = waitForRider(tour, "Idle");
    tour.shot("waiting");
    tour.expect(!carryToHorse(tour, rider, backPass, 380, 100), "a horse at the back must take no rider");
    tour.expect(!tour.children("Terjatuh").empty(), "a rider dropped on a horse at the back must fall");
    tour.shot("falling");
    // Back is pressed right after the fall has been seen, and the visit goes on only if a child
    // plays "Jalan" afterwards.
    tour.pressBack();
    waitForRider(tour, "Jalan");
    // Only horses within 20 units of 120 are tried, so 100 to 140, well outside the 262 to 762
    // where seatEveryone expects success.
    tour.expect(!carryToHorse(tour, rider, frontPass, 120, 20), "a horse far from the middle must take no rider");
}

void seatEveryone(Tour& tour)
{
    // Riders 1, 3 and 5 are picked up while playing "Jalan", and 2, 4 and 6 while playing "Auto",
    // so both states are tried. Pictures follow the third and the sixth.
    for (int seated = 1; seated <= 6; ++seated) {
        const Ref<Node> rider = waitForRider(tour, seated % 2 == 1 ? "Jalan" : "Auto");
        tour.waitUntil("the rider to come into reach", [&] { return rider->x() > 40; });
        tour.expect(carryToHorse(tour, rider, frontPass, 512, 250), "an empty horse in front must take the rider");
        if (seated % 3 == 0) {
            tour.wait(0.8f);
            tour.shot("seated");
        }
    }
}

void playLightShow(Tour& tour)
{
    const Ref<Node> lamp = tour.waitFor("Lampu0Putih");
    // An equality, so it fails both when music is missing and when it plays although switched off.
    tour.expect(TolmiAudio::isBackgroundMusicPlaying() == TolmiAudio::isMusicEnabled(),
                "the light show must have music exactly when the parents allow it");
    tour.tapButton("ButtonLampu3");
    tour.wait(0.8f);
    tour.shot("yellow-lights");
    tour.tapButton("ButtonLampu5");
    tour.wait(5);
    tour.expect(lamp->colour() == Colour{0, 204, 255}, "the lamps must take the button's colour");
    tour.shot("blue-lights");
}

void playCarousel(Tour& tour)
{
    playCarouselQueue(tour);
    tour.waitForScreen("SceneKomediPutar4_NaikKuda");
    dropInWrongPlaces(tour);

    // The English-speaking family rides without music.
    const bool musicAllowed = TolmiAudio::isMusicEnabled();
    // Set before the light show, whose check then demands silence from an English-speaking player
    // and music from the other.
    TolmiAudio::setMusicEnabled(!tour.speaksEnglish());
    seatEveryone(tour);
    playLightShow(tour);
    // The setting outlives this visit, so the earlier value is put back for those that follow.
    TolmiAudio::setMusicEnabled(musicAllowed);
    tour.watchResult();
}

const Registration visit({.name = "carousel", .attraction = 8, .stars = 3, .play = playCarousel});

} // namespace
} // namespace fair::tour
