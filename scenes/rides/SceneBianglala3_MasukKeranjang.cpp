/*
 * Runs the boarding of the Ferris wheel. Timers send the riders in, one to the platform and two to
 * waiting spots, while `update()` turns the wheel, works the doors and carries the seated riders
 * along. The child drags the rider on the platform, `riders[currentCustomer]`, and letting go
 * either seats it in an open gondola or drops it back. Each boarding moves the line up until all
 * are seated, which starts the finale and then the next scene. `frozen` blocks touches and the
 * back button whenever no rider is ready to be picked up.
 */
#include "scenes/rides/SceneBianglala3_MasukKeranjang.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/rides/SceneBianglala4_PutarBianglala.h"

namespace fair {
namespace {

using namespace boarding;
using namespace ferriswheel;

constexpr PictureFolder pictures("SceneBianglala3_MasukKeranjang");

// A seated rider is drawn between the gondola's back and its front, a walking one before the
// gondolas but behind the stairs. A dragged rider is in front of them all.
enum Depth { InsideZ = 2, SeatedZ = 3, GondolaZ = 4, WalkingZ = 5, StairsZ = 6, FrontZ = 10, BlackoutZ = 101 };

// Where a rider's feet stand.
constexpr Vec2 waitingSpots[] = {{263, 66}, {137, 66}};
constexpr Vec2 footOfStairs{320, 66};
constexpr Vec2 topOfStairs{461, 141};
constexpr Vec2 platform{511, 141};
// An offset from the gondola's centre, unlike the places above.
constexpr Vec2 gondolaFloor{0, -140};

/// Doors work only below this height.
constexpr float boardingHeight = 484;

/// The position at which the rider, as tall as it is now, has its feet there.
Vec2 standingOn(Vec2 feet, const Skeleton& rider)
{
    // A figure's position is its middle: with feet at 66 and a height of 200, it stands at 166.
    // The result is out of date once the rider is scaled.
    return feet + Vec2{0, heightOf(rider) / 2};
}

// Call this only when the walk is about to start. It moves the rider to the goal's height and
// shows it at once, and works out the time from where the rider is now: 500 units take 2 s.
Action walkFromHere(Skeleton& rider, Vec2 goal)
{
    rider.setY(goal.y);
    rider.setVisible(true);
    return moveTo(distance(rider.position(), goal) / walkingSpeed, goal);
}

void say(const Skeleton& rider, const char* mood)
{
    // The node's name is the start of the voice file's name, set in the constructor, so it is not
    // free for other uses.
    playEffect("sfx/chara_" + rider.name() + mood);
}

// A `scaleX` of -1 mirrors each door about its outer edge. A right door that covered 0 to 60 from
// the centre then covers 60 to 120; 1 brings it back.
void swingDoors(const Gondola& car, float scaleX, Colour tint)
{
    for (Sprite* door : {car.doorRight, car.doorLeft})
        door->run(spawn(tintTo(0.15f, tint), scaleTo(0.15f, {scaleX, 1})));
}

/// A step of a timeline that lasts until the doors have shut.
Action closeDoors(const Gondola& car)
{
    // Keeps a reference to `car`, so `gondolas` must not grow after buildWheel(). The delay equals
    // the doors' 0.15 s swing.
    return sequence(call([&car] { swingDoors(car, 1, colours::white); }), delay(0.15f), PlayEffect("sfx/pintu_tutup"));
}

} // namespace

Scene* SceneBianglala3_MasukKeranjang::scene()
{
    return Convention::sceneOf(make<SceneBianglala3_MasukKeranjang>());
}

SceneBianglala3_MasukKeranjang::SceneBianglala3_MasukKeranjang()
{
    Convention::announce("SceneBianglala3_MasukKeranjang", Banner::Shown);
    pictures.addTo(*this, {{"BGSceneBianglalaNaikKeranjang", {512, 384}}, {"Tangga", {512, 114}, StairsZ}});
    buildWheel();
    buildCounter();
    // `fair::` is needed because plain `riders` means the member here. Later actions keep
    // references to this vector's elements, so it must not grow once the opening has begun.
    for (const int character : fair::riders(riderCount))
        riders.push_back({.skeleton = add(createChild(character), {.at = offStage,
                                                                   .z = WalkingZ,
                                                                   .scale = Scale{-0.5f, 0.5f},
                                                                   .visible = false,
                                                                   .name = CustomVar::pathKarakterVoice[character]})});
    Convention::addBackButton(*this, FrontZ);
    playOpening();
}

void SceneBianglala3_MasukKeranjang::buildWheel()
{
    wheelPictures.addTo(*this, "BianglalaTiang", {512, 640});
    wheel = wheelPictures.addTo(*this, "BianglalaRangka", {512, 1128});
    for (int k = 0; k < gondolaCount; ++k) {
        const Gondola car(*wheel, k);
        add(car.gondolaBack, InsideZ);
        for (Sprite* part : {car.gondola, car.doorRight, car.doorLeft})
            add(part, GondolaZ);
        car.placePartsAround(car.gondola->position());
        // Copies only the pointers, so the stored gondola steers the same nodes that were just
        // added.
        gondolas.push_back({car});
    }
}

void SceneBianglala3_MasukKeranjang::buildCounter()
{
    counterPanel = add(pictures.sprite("PanelOrang"), {.at = fromRight(932, 585), .z = FrontZ});
    counterLabel = TolmiRes::createLabel(format("0/%d", riderCount), {.font = "fonts/Tulisora.ttf",
                                                                      .size = 40,
                                                                      .box = {62, 45},
                                                                      .align = Align::Centre,
                                                                      .verticalAlign = VerticalAlign::Centre,
                                                                      .shrinkToFit = true});
    counterLabel->setColour(colours::black);
    // As a child of the panel, the label moves with it when the panel springs.
    GlobalVar::addChildFromParent(counterLabel, counterPanel, 22, 3);
}

void SceneBianglala3_MasukKeranjang::playOpening()
{
    // Stays frozen until the first rider is ready on the platform; walkToPlatform() lifts it.
    onfreeze();
    Convention::startTheme(2);
    startUpdates();
    playEffect("sfx/narasi_bianglala3");
    playEffect("sfx/bianglala_mesin", true);
    backButton->run(popIn(0.25f));
    after(0.5f, [this] { afterOpening(); });
}

void SceneBianglala3_MasukKeranjang::afterOpening()
{
    callInTurn(*this, riderCount, [this](int n) { showPelanggan(n); });
    run(sequence(delay(2.75f), PlayEffect("sfx/narasi_bianglala3_add")));
}

// `queueSlot` counts the places given out. At first rider 5 gets the platform, 4 gets
// `waitingSpots[0]` and 3 gets `waitingSpots[1]`; a rider sent after that stays hidden off stage
// until the line moves up.
void SceneBianglala3_MasukKeranjang::showPelanggan(int n)
{
    Skeleton& figure = *riders[n].skeleton;
    startWalking(figure);
    if (queueSlot == PlatformFree) {
        currentCustomer = n;
        walkToPlatform(riders[n]);
    } else if (queueSlot != BothSpotsTaken) {
        const Vec2 spot = standingOn(inLayout(waitingSpots[queueSlot - PlatformTaken]), figure);
        playEffect("sfx/footstep");
        figure.run(sequence(walkFromHere(figure, spot), call([&figure] { standInLine(figure); })));
    } else {
        return;
    }
    ++queueSlot;
}

void SceneBianglala3_MasukKeranjang::walkToPlatform(PENUMPANG_DATA& rider)
{
    Skeleton& figure = *rider.skeleton;
    const auto on = [&figure](Vec2 feet) { return standingOn(inLayout(feet), figure); };
    const Action arrive = call([this, &figure] {
        TolmiAudio::stop(footstepId);
        say(figure, "_senang");
        greet(figure);
    });
    // Touches need both the unfrozen screen and the `OnPlatform` state, so the rider can be picked
    // up only here, a second after it has arrived.
    const Action offer = call([this, &rider] {
        unfreeze();
        rider.state = OnPlatform;
    });
    // This sound loops, and `arrive` has to stop it by its id.
    footstepId = playEffect("sfx/footstep", true);
    figure.run(sequence(walkFromHere(figure, on(footOfStairs)), moveTo(0.5f, on(topOfStairs)),
                        moveTo(0.25f, on(platform)), arrive, delay(1), offer));
}

void SceneBianglala3_MasukKeranjang::update(float seconds)
{
    // At 10 degrees a second, a turn takes 36 s and a new gondola comes by every 6 s.
    wheel->setRotation(wheel->rotation() + wheelSpeed * seconds);
    for (KERANJANG_DATA& car : gondolas) {
        // The doors are judged on last frame's position, before the gondola follows its anchor.
        workDoors(car);
        car.followAnchor();
        car.placePartsAround(car.gondola->position());
    }
    for (const auto& [state, gondolaIndex, skeleton] : riders)
        if (state == Seated)
            skeleton->setPosition(standingOn(gondolas[gondolaIndex].gondola->position() + gondolaFloor, *skeleton));
}

// Gondolas cross the bottom from right to left. With the wheel at x 512, a free one low enough
// opens at 700, as 188 is still to go, and shuts at 500, which is 12 past. A taken gondola is
// skipped, since board() shuts its doors.
void SceneBianglala3_MasukKeranjang::workDoors(KERANJANG_DATA& car)
{
    if (car.occupied == Taken || car.gondola->y() >= boardingHeight)
        return;
    const float stillToGo = car.gondola->x() - wheel->x();
    if (!car.doorOpen && stillToGo > 0) {
        car.doorOpen = true;
        playEffect("sfx/pintu_buka");
        swingDoors(car, -1, colours::grey);
    } else if (car.doorOpen && stillToGo < 0) {
        car.doorOpen = false;
        run(closeDoors(car));
    }
}

bool SceneBianglala3_MasukKeranjang::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    PENUMPANG_DATA& rider = riders[currentCustomer];
    Skeleton& figure = *rider.skeleton;
    if (rider.state == OnPlatform && figure.boundingBox().contains(touch.location)) {
        onfreeze();
        rider.state = Dragged;
        // Keeps the grip where the finger took hold. Grabbed at (530, 200) while standing at (511,
        // 220), the rider is at (581, 320) when the finger reaches (600, 300).
        touchOffset = touch.location - figure.position();
        say(figure, "_marah");
        figure.setZ(FrontZ);
        figure.setTimeScale(1.3f);
        dangle(figure);
    }
    return true;
}

void SceneBianglala3_MasukKeranjang::touchMoved(const Touch& touch)
{
    const PENUMPANG_DATA& rider = riders[currentCustomer];
    if (rider.state != Dragged)
        return;
    const Vec2 wanted = touch.location - touchOffset;
    rider.skeleton->setX(wanted.x);
    // Below this height the rider only slides sideways.
    if (wanted.y > 100)
        rider.skeleton->setY(wanted.y);
}

void SceneBianglala3_MasukKeranjang::touchEnded(const Touch& touch)
{
    PENUMPANG_DATA& rider = riders[currentCustomer];
    if (rider.state != Dragged)
        return;
    // Touching an open gondola with any part of the bounding box is enough; if two qualify, the
    // lower index wins.
    const auto open = std::ranges::find_if(gondolas, [&rider](const KERANJANG_DATA& car) {
        return car.doorOpen && car.gondola->boundingBox().intersects(rider.skeleton->boundingBox());
    });
    if (open != gondolas.end())
        board(rider, static_cast<int>(open - gondolas.begin()));
    else
        dropToGround(rider, touch.location);
}

void SceneBianglala3_MasukKeranjang::board(PENUMPANG_DATA& rider, int gondolaIndex)
{
    KERANJANG_DATA& car = gondolas[gondolaIndex];
    Skeleton& figure = *rider.skeleton;
    // Marked before the jump starts, so that workDoors() leaves the gondola alone from the next
    // frame on.
    car.doorOpen = false;
    car.occupied = Taken;
    rider.state = JumpingIn;
    rider.gondolaIndex = gondolaIndex;
    playEffect("sfx/ciut2");

    // The target is worked out once, from the gondola's present place and the rider's full height.
    // The wheel turns on and the rider shrinks meanwhile; update() corrects both as soon as the
    // rider is seated.
    const Action jumpIn = spawn(jumpTo(0.25f, standingOn(car.gondola->position() + gondolaFloor, figure), 20),
                                scaleTo(0.25f, {-0.3f, 0.3f}));
    const Action settle = call([this, &rider, &figure] {
        playEffect("sfx/cring4");
        say(figure, "_senang");
        // Must come before showParticles(), which counts the seated riders: the first one makes
        // the label read 1/6.
        rider.state = Seated;
        figure.setZ(SeatedZ);
        figure.restart("Senang", Loop::Forever);
        showParticles(figure.position());
    });
    // The line moves up 1.4 s after the release: 0.25 for the jump, 1 of waiting and 0.15 for the
    // doors.
    figure.run(sequence(jumpIn, settle, delay(1), closeDoors(car), call([this] { checkPelanggan(); })));
}

void SceneBianglala3_MasukKeranjang::dropToGround(PENUMPANG_DATA& rider, Vec2 finger)
{
    Skeleton& figure = *rider.skeleton;
    // The state is back at once, but the screen stays frozen until the last step, so the rider
    // can't be grabbed during the fall.
    rider.state = OnPlatform;
    const Vec2 ground = standingOn({finger.x, 30}, figure);
    const Vec2 descent{0, -50};
    // `descent` points down, so subracting it puts the rider 50 above its place on the platform;
    // the closing move brings it down again.
    const Action reappear = call([&figure, above = standingOn(inLayout(platform), figure) - descent] {
        figure.restart("Idle", Loop::Forever);
        figure.setPosition(above);
        figure.setZ(WalkingZ);
    });
    // The fall's time grows with the drop: 400 units take 0.4 s.
    figure.run(sequence(fall(figure, sineIn(moveTo(std::abs(finger.y - ground.y) / 1000, ground))), hop(), delay(0.5f),
                        fadeOut(0.1f), reappear, spawn(fadeIn(0.25f), moveBy(0.25f, descent)),
                        call([this] { unfreeze(); })));
}

void SceneBianglala3_MasukKeranjang::showParticles(Vec2 position)
{
    starBurst(*this, position + Vec2{-50, 0});
    springFrom(*counterPanel, 1.2f, 0.5f);
    counterLabel->setColour(colours::white);
    counterLabel->setText(format("%d/%d", seatedCount(riders), riderCount));
    counterLabel->run(tintTo(0.5f, colours::black));
}

void SceneBianglala3_MasukKeranjang::checkPelanggan()
{
    if (seatedCount(riders) == riderCount)
        return playFinale();
    // All places are given out afresh. With rider 5 seated, 4 takes the platform, 3 the first spot
    // and 2 the second, while 1 and 0 find the line full.
    queueSlot = PlatformFree;
    moveUp(riders, [this](int n) { showPelanggan(n); });
}

// The screen is still frozen from the last drag, so neither touches nor the back button can
// interrupt.
void SceneBianglala3_MasukKeranjang::playFinale()
{
    exitTarget = toTheRide;
    sparkles.start(*this, Sparkles::everywhere());
    playEffect("sfx/cring3");
    playEffect("sfx/cring5");
    // Three steps take the wheel from 10 to 25 degrees a second within 0.75 s.
    const Action speedUp = repeat(3, sequence(delay(0.25f), call([this] { wheelSpeed += 5; })));
    const Action blackOut = call([this] { add(make<ColourLayer>(colours::clear), BlackoutZ)->run(fadeIn(0.5f)); });
    // The last delay matches the 0.5 s fade, so the closing begins on a black screen.
    run(sequence(speedUp, PlayEffect("sfx/cheers"), delay(2), blackOut, delay(0.5f), call([this] { playClosing(); })));
}

void SceneBianglala3_MasukKeranjang::ButtonBackCallback(Node*)
{
    if (!frozen)
        Convention::goBack(*this);
}

void SceneBianglala3_MasukKeranjang::playClosing()
{
    Convention::closeStep(*this);
}

void SceneBianglala3_MasukKeranjang::afterClosing()
{
    // Hands over the function itself, not a scene, so the next screen isn't built at this point.
    Convention::leaveStep(*this, SceneBianglala4_PutarBianglala::scene);
}

} // namespace fair
