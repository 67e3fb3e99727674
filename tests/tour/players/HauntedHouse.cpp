/*
 * Plays the haunted house, where the child's run stops in front of ten ghosts and each is beaten
 * in its own way. Ghosts are recognised by the name of their skeleton's data, which `beat` uses to
 * choose between tickling, the chase and the challenges on screens of their own. The set `toMeet`
 * runs through it all: it starts full, loses what is beaten or solved, and decides whether a
 * challenge is worth playing. One registered visit plays a single run, the other repeats runs
 * until the set is empty.
 */
#include "library/Layout.h"
#include "library/TolmiDB.h"
#include "scenes/common/Attractions.h"
#include "tests/tour/Navigation.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Queues.h"

#include <algorithm>
#include <set>

namespace fair::tour {
namespace {

constexpr int ghostsInVisit = 10;
const std::set<std::string> ordinaryGhosts{"Api", "Badut", "Jombie", "LabaLaba", "Mumi"};
const std::set<std::string> challengeGhosts{"DrakulaBiasa", "HantuGulingIjo", "MbakKunti", "Tengkorak"};
/// The skeleton's puzzles, by the picture behind their outlines.
const std::set<std::string> puzzles{"TengkorakKaki.png", "TengkorakTangan.png", "TengkorakDada.png"};

// Twelve entries in all: three puzzles, five ordinary ghosts and four with a challenge. The
// skeleton is there beside its puzzles, and `beat` strikes it off last.
std::set<std::string> everything()
{
    std::set<std::string> all = puzzles;
    all.insert(ordinaryGhosts.begin(), ordinaryGhosts.end());
    all.insert(challengeGhosts.begin(), challengeGhosts.end());
    return all;
}

// Casts to a reference, so a node that is not a skeleton throws std::bad_cast and no null pointer
// gets any further.
Skeleton& figureOf(Node* node)
{
    return dynamic_cast<Skeleton&>(*node);
}

/// The topmost figure in sight that has one of these names, or null.
Ref<Node> findFigure(const Tour& tour, const std::set<std::string>& names)
{
    const auto found = tour.findAll([&](Node& node) {
        const auto* figure = dynamic_cast<Skeleton*>(&node);
        return figure && names.contains(figure->dataName());
    });
    return found.empty() ? nullptr : found.back();
}

// Ordinary ghosts come first, and null means that no ghost of either kind is in sight.
Ref<Node> findGhost(const Tour& tour)
{
    const Ref<Node> ordinary = findFigure(tour, ordinaryGhosts);
    return ordinary ? ordinary : findFigure(tour, challengeGhosts);
}

// Three double taps must move the animation on by one step each, to names ending in 1, 2 and 3. If
// both taps of a pair counted, the first pair would already end in 2. The back key after the last
// tap must not disturb the ghost's end.
void tickleAway(Tour& tour, Node* ghost)
{
    Skeleton& figure = figureOf(ghost);
    for (const char number : {'1', '2', '3'}) {
        tour.tap(middleOf(ghost));
        tour.tap(middleOf(ghost));
        tour.wait(0.7f);
        tour.expect(figure.animationName().ends_with(number), "a double tap must count once");
    }
    tour.shot(figure.dataName() + "-tickled");
    tour.tap(middleOf(ghost));
    tour.pressBack();
    tour.expect(figure.animationName() == "Dead", "the fourth tap must beat the ghost");
}

// The chase

void jumpHurdles(Tour& tour, Node* child)
{
    // Fetched at the start and kept, because its fading to opacity 0 is the sign that the chase is
    // over.
    const Ref<Node> chaser = findFigure(tour, {"HantuDrAkula"});
    std::vector<Ref<Node>> met;
    // A hurdle counts as near when it is less than 140 units ahead: with the child at 300, one at
    // 439 is near and one at 440 is not. It stays near after it has been passed, so `met` is
    // needed to keep it from being counted twice.
    const auto nextHurdle = [&]() -> Ref<Node> {
        for (const Ref<Node>& hurdle : tour.findAll("Rintangan"))
            if (hurdle->x() < child->x() + 140 && std::ranges::count(met, hurdle.get(), &Ref<Node>::get) == 0)
                return hurdle;
        return nullptr;
    };
    const auto isOver = [&] { return chaser->opacity() == 0; };
    for (;;) {
        tour.waitUntil("the next hurdle", [&] { return isOver() || nextHurdle(); });
        if (isOver())
            break;
        met.push_back(nextHurdle());
        // The second hurdle is run into on purpose. That costs one more, which makes seven with
        // the usual six.
        if (met.size() != 2)
            tour.tap({600, 500});
        tour.wait(0.5f);
        tour.shot("hurdle");
    }
    tour.expect(met.size() == 7, "running into a hurdle must add one to the six");
}

void playChase(Tour& tour, Node* vampire)
{
    // The child's place is noted before the chase, since it must stand there again both after
    // giving up and after winning.
    const Ref<Node> child = tour.children().at(0);
    const float place = child->x();
    tour.tap(middleOf(vampire));
    tour.waitFor("Rintangan");
    tour.pressBack();
    tour.wait(0.5f);
    tour.expect(!tour.sees("Rintangan") && findGhost(tour) == vampire && std::abs(child->x() - place) < 1,
                "an abandoned chase must leave the child in front of the vampire");

    tour.tap(middleOf(vampire));
    tour.wait(2.5f);
    jumpHurdles(tour, child);
    tour.wait(1.5f);
    // The vampire is gone by now, so any ghost found here would be the next one, come too early.
    tour.expect(!findGhost(tour), "no ghost may come in on the heels of the chase");
    tour.expect(std::abs(child->x() - place) < 3, "after the chase the child must be back in its place");
}

// The cannon

void playCannon(Tour& tour)
{
    const Ref<Node> ghost = findGhost(tour);
    const Ref<Node> cannon = tour.find("Meriam.png");
    const Ref<Node> icon = tour.find("IconTengkorak");
    tour.tap({100, 100});
    tour.expect(cannon->rotation() == 0, "the cannon must not aim at the floor");

    for (int hit = 1; hit <= 5; ++hit) {
        const float life = icon->x();
        // Aims at random points along one height until the ghost leaves its Idle animation. The
        // ghost must be back in Idle by the next round, or the condition would hold without a new
        // hit and the life bar would not have moved.
        tour.keepTrying(
            "a hit", [&] { tour.tap(inLayout(tour.choose(250, 774), 490)); },
            [&] { return figureOf(ghost).animationName() != "Idle"; }, 180);
        tour.shot("cannon");
        tour.wait(1);
        tour.expect(icon->x() > life, "a hit must shorten the life bar");
        tour.expect((figureOf(ghost).animationName() == "Dead") == (hit == 5), "the fifth hit must beat the ghost");
    }
    tour.shot("cannon-won");
}

// The long-haired ghost

Ref<Node> takeTool(Tour& tour, const std::string& picture)
{
    // Returns with the finger still down on the tool, ready for the rubbing that follows.
    // `rubAway` lifts it at the end, so every tool has to be taken anew.
    const Ref<Node> tool = tour.waitFor(picture);
    tour.wait(1);
    tour.shot(picture);
    tour.press(middleOf(tool));
    return tool;
}

void rubUntil(Tour& tour, Vec2 at, const Tour::Condition& done)
{
    // Strokes go 10 units to the right and to the left of the point by turns. At 0.1 seconds each,
    // the limit of 60 is reached after about six seconds.
    for (int stroke = 0; !done(); ++stroke) {
        tour.expect(stroke < 60, "rubbing must have its effect");
        tour.slideTo(at + Vec2{stroke % 2 == 0 ? 10 : -10, 0}, 0.1f);
    }
}

/// Rubs over each of the things until it is gone, with the finger at `offset` from it.
void rubAway(Tour& tour, const std::string& picture, std::size_t count, Vec2 offset = {})
{
    tour.expect(tour.findAll(picture).size() == count, "the ghost must show every " + picture);
    // Takes whichever thing is found next, so the order does not matter, and ends when none is
    // left.
    while (const Ref<Node> thing = tour.find(picture))
        rubUntil(tour, middleOf(thing) + offset, [&] { return !thing->isShown() || thing->opacity() == 0; });
    tour.release();
}

void pluckPimples(Tour& tour)
{
    const Ref<Node> tweezers = takeTool(tour, "Pinset");
    // The finger holds the tweezers by the middle while the tip must touch the pimple. For a
    // picture of 100 by 80 the finger stays 75 to the right of the tip and 60 below it.
    const Vec2 fromTip{0.75f * tweezers->width(), -0.75f * tweezers->height()};
    const Ref<Node> pimple = tour.find("MbakKuntiJerawat");
    // Touches the pimple briefly and lets go too soon. All five pimples must still be there when
    // `rubAway` counts them, so a broken-off pluck may not remove any.
    tour.slideTo(middleOf(pimple) + fromTip, 0.02f);
    tour.slideTo(middleOf(pimple) + fromTip + Vec2{4, 0}, 0.05f);
    tour.release();
    tour.wait(1.5f);
    tour.expect(distance(tweezers->position(), inLayout(892, 218)) < 1,
                "tweezers let go of during a pluck must go back");
    tour.press(middleOf(tweezers));
    rubAway(tour, "MbakKuntiJerawat", 5, fromTip);
}

void playGrooming(Tour& tour)
{
    takeTool(tour, "Sisir");
    rubAway(tour, "MbakKuntiRambut", 16);
    takeTool(tour, "Lap");
    rubAway(tour, "MbakKuntiKotoran", 3);
    pluckPimples(tour);

    takeTool(tour, "KuasMasker");
    // The mask has no pieces to count, so the rubbing goes on until the timer appears.
    rubUntil(tour, inLayout(512, 380), [&] { return tour.sees("TimerPanel"); });
    tour.release();
    tour.wait(1.2f);
    tour.shot("mask");
    takeTool(tour, "Lap");
    rubAway(tour, "MbakKuntiMasker", 1);
    tour.wait(1.6f);
    tour.shot("groomed");
}

// The skeleton's puzzle

void playPuzzle(Tour& tour)
{
    // A bone and its outline share an index. Both lists are taken before anything is moved, so the
    // pairs hold while the puzzle fills up.
    const auto bones = tour.findAll("Tulang");
    const auto outlines = tour.findAll("Puzzle");
    tour.expect(bones.size() == 5 && outlines.size() == 5, "the puzzle must show five bones and their outlines");
    tour.shot("bones");
    const Vec2 slot = bones.front()->position();
    // Drops the first bone on the last outline, which is the wrong one for it.
    tour.drag(slot, middleOf(outlines.back()));
    tour.wait(1);
    tour.expect(distance(bones.front()->position(), slot) < 1, "a bone dropped on another outline must jump back");

    for (int i = 4; i >= 0; --i) {
        tour.drag(middleOf(bones[i]), middleOf(outlines[i]));
        tour.wait(0.35f);
        // A filled outline shows the bone's own picture, which is how the match is seen.
        tour.expect(pictureOf(outlines[i]) == pictureOf(bones[i]), "a bone must fill its own outline");
        tour.wait(0.3f);
        if (i == 1)
            tour.shot("bones-placed");
    }
    tour.wait(1.5f);
    tour.shot("dance");
}

/// Leaves the ghost's challenge once, then enters it again and wins it.
void playChallenge(Tour& tour, Node* ghost, const std::string& screen, const std::function<void(Tour&)>& win)
{
    const Vec2 scale = ghost->scale();
    const auto enter = [&] {
        tour.tap(middleOf(ghost));
        // The ghost leaves the stage together with the run, so this waits until the challenge has
        // really taken over.
        tour.waitUntil(screen, [&] { return !ghost->isOnStage(); });
        tour.waitForScreen(screen);
        tour.wait(1.2f);
    };
    // The parent is looked up once, before the challenge, so the test does not depend on what
    // becomes of the ghost when it is beaten.
    const auto isBack = [run = ghost->parent()] { return run->isOnStage(); };
    enter();
    tour.tapButton("ButtonBack");
    tour.waitUntil("the run", isBack);
    tour.wait(0.2f);
    tour.expect(ghost->opacity() == 255 && ghost->scale() == scale,
                "the ghost of a challenge left must wait as before");
    enter();
    win(tour);
    tour.pressBack();
    tour.waitUntil("the run", isBack);
}

void beat(Tour& tour, Node* ghost, std::set<std::string>& toMeet)
{
    const std::string name = figureOf(ghost).dataName();
    if (name == "DrakulaBiasa")
        playChase(tour, ghost);
    else if (name == "HantuGulingIjo")
        playChallenge(tour, ghost, "SceneRumahHantu5_ButoIjo", playCannon);
    else if (name == "MbakKunti")
        playChallenge(tour, ghost, "SceneRumahHantu4_Kuntilanak", playGrooming);
    else if (name == "Tengkorak")
        playChallenge(tour, ghost, "SceneRumahHantu7_Tengkorak", [&](Tour&) {
            // Which puzzle came up can be seen only on the challenge's own screen, from the
            // picture behind the outlines.
            toMeet.erase(pictureOf(tour.find("Tengkorak")));
            playPuzzle(tour);
        });
    else
        tickleAway(tour, ghost);

    // The skeleton stays on the list until all three puzzles are solved. If it went after the
    // first, `playVisit` would walk out on the next skeleton and the other two could never be
    // struck off.
    const auto isUnsolved = [&](const std::string& puzzle) { return toMeet.contains(puzzle); };
    if (name != "Tengkorak" || std::ranges::none_of(puzzles, isUnsolved))
        toMeet.erase(name);
}

/// Plays from the queue to the map, and strikes what it beats off `toMeet`. With a challenge that is not on that
/// list it does not bother, and leaves.
void playVisit(Tour& tour, std::set<std::string>& toMeet)
{
    playHauntedHouseQueue(tour);
    tour.waitForScreen("SceneRumahHantu3_DidalamRumahHantu");
    tour.wait(7);
    tour.shot("running");
    const int starsBefore = TolmiDB::getUserXP();
    for (int met = 0; met < ghostsInVisit; ++met) {
        // A child named SampingIdleTakut marks a stop. Waiting for it to go at the end of the
        // round keeps one stop from being taken for two ghosts.
        tour.waitUntil("the next ghost", [&] { return !tour.children("SampingIdleTakut").empty(); });
        const Ref<Node> ghost = findGhost(tour);
        tour.expect(ghost != nullptr, "the run must stop only in front of a ghost");
        const std::string name = figureOf(ghost).dataName();
        // Leaves before the result, so such a visit is not checked for stars. Ordinary ghosts are
        // beaten even when they are off the list, since the run goes on only past them.
        if (challengeGhosts.contains(name) && !toMeet.contains(name))
            return leaveBy(tour, "ButtonBack");
        tour.tap(inLayout(400, 700));
        tour.wait(0.4f);
        tour.shot(name);
        beat(tour, ghost, toMeet);
        tour.waitUntil("the ghost to be gone", [&] { return tour.children("SampingIdleTakut").empty(); });
    }
    tour.watchResult(5);
    tour.expect(TolmiDB::getUserXP() == starsBefore + 5, "a challenge must give no stars of its own");
}

void playHauntedHouse(Tour& tour)
{
    // With a full list no challenge is new to it, so the visit plays whichever comes up and does
    // not leave early.
    std::set<std::string> toMeet = everything();
    playVisit(tour, toMeet);
}

/// A visit meets one challenge at most, so this comes back until it has beaten every ghost and solved every puzzle.
void playEveryGhost(Tour& tour)
{
    // A given puzzle comes up in one visit of twelve.
    constexpr int patience = 200;
    std::set<std::string> toMeet = everything();
    // At one visit in twelve, a given puzzle stays away for 200 visits with a chance of
    // (11/12)^200, about 3 in 100 million. The loop's condition also guards the message below,
    // which reads the first name in the set on every round.
    for (int visits = 0; !toMeet.empty(); ++visits) {
        tour.expect(visits < patience, *toMeet.begin() + " never came up");
        reachMap(tour);
        enterAttraction(tour, wahana::HauntedHouse);
        playVisit(tour, toMeet);
        tour.waitForScreen("SceneMap");
    }
}

const Registration
    visit({.name = "haunted-house", .attraction = wahana::HauntedHouse, .stars = 5, .play = playHauntedHouse});
const Registration everyGhost({.name = "every-ghost", .play = playEveryGhost, .onlyWhenNamed = true});

} // namespace
} // namespace fair::tour
