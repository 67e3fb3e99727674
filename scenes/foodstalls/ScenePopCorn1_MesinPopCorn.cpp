/*
 * Runs the popcorn machine as a chain of phases: the door is tapped open, spoon and bottle are
 * dragged to the pot in either order, and a tap on the switch starts the popping. The touch
 * handlers go by `phase`, `frozen` and what `hold` carries, while action sequences do the timing
 * and move the phase on. Spoon and bottle also carry a state in their tags, and checkState() waits
 * until both read Done. The machine's parts live in machineLayer, which is zoomed, so touches are
 * converted into its coordinates before they are compared with anything there.
 */
#include "scenes/foodstalls/ScenePopCorn1_MesinPopCorn.h"

#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/foodstalls/Popcorn.h"
#include "scenes/foodstalls/ScenePopCorn2_Kedai.h"

namespace fair {
namespace {

using namespace popcorn;

constexpr Vec2 heapPlaces[] = {
    {459, 253}, {499, 270}, {562, 256}, {535, 259},                       // in the pot
    {431, 87},  {574, 103}, {518, 103}, {574, 97},  {481, 94}, {538, 98}, // in the drawer
};
// buildMachine() fills `heaps` in the order of heapPlaces and shake() jiggles the first heapsInPot
// of them, so the pot's places must stay at the front and this count must match them.
constexpr int heapsInPot = 4;

struct OilDrop {
    const char* picture;
    float delay;
    Vec2 flight;
};
constexpr OilDrop oilDrops[] = {
    {"PartikelMinyak3", 0, {}}, {"PartikelMinyak2", 0.05f, {-20, 30}}, {"PartikelMinyak1", 0.12f, {10, 40}}};

/// Rattles to either side of `rest` for nine seconds.
Action rattleAbout(Vec2 rest, float reach)
{
    // Thirty rounds of 0.15 + 0.15 seconds make the nine. The targets are absolute, so the swing
    // cannot drift.
    return sequence(repeat(30, sequence(moveTo(0.15f, rest + Vec2{reach, 0}), moveTo(0.15f, rest - Vec2{reach, 0}))),
                    moveTo(0.15f, rest));
}

/// The same for what lies in the pot and may be moving besides.
Action jiggle(float sinking)
{
    // The steps are relative, so that they can be combined with another movement of the same
    // sprite. Each round also lowers it by twice `sinking`: with 1, thirty rounds take it 60 units
    // down; with 0 it stays level.
    return sequence(delay(0.05f), repeat(30, sequence(moveBy(0.15f, {7, -sinking}), moveBy(0.15f, {-7, -sinking}))),
                    moveBy(0.15f, {7, 0}));
}

} // namespace

Scene* ScenePopCorn1_MesinPopCorn::scene()
{
    return Convention::sceneOf(make<ScenePopCorn1_MesinPopCorn>());
}

ScenePopCorn1_MesinPopCorn::ScenePopCorn1_MesinPopCorn()
{
    Convention::announce("ScenePopCorn1_MesinPopCorn", Banner::Shown);
    machineLayer = add(make<Layer>());
    buildMachine();
    buildIngredients();
    dragTrail = add(makeDragTrail());
    hintPointer = add(makeHintPointer(), {.at = inLayout(512, 265)});
    hintPointer->run(tapping(0.9f));
    Convention::addBackButton(*this, 101);
    playOpening();
}

void ScenePopCorn1_MesinPopCorn::buildMachine()
{
    Layer& machine = *machineLayer;
    pictures.addTo(
        machine,
        {{"BGScenePopCorn1", {512, 384}, -1}, {"MesinWadahTengah", {512, 240}, -1}, {"MesinWadahBawah", {512, 66}, 3}});
    potPole = pictures.addTo(machine, "MesinPanciTiang", {512, 332}, -1);
    potBack = pictures.addTo(machine, "MesinPanciBelakang", {512, 272}, -1);
    potCorn = machine.add(pictures.sprite("JagungMentah"),
                          {.at = inLayout(512, 302), .z = -1, .scale = Scale{1.1f, 0.9f}, .visible = false});
    potFront = pictures.addTo(machine, "MesinPanciDepan", {512, 264}, 2);
    door = pictures.addTo(machine, "MesinPintu", {512, 265}, 2);
    // Scaling and skewing work about the anchor, so this one at the left edge serves as the hinge
    // on which openDoor() and checkState() swing the door.
    GlobalVar::setAnchor(door, {0.01f, 0.5f});
    topCase = pictures.addTo(machine, "MesinWadahAtas", {512, 513}, 2);
    offButton = pictures.addTo(machine, "MesinButtonOff", {512, 431}, 4);
    onButton = pictures.addTo(machine, "MesinButtonOn", {512, 431}, 4);
    for (const Vec2 place : heapPlaces) {
        heaps.push_back(machine.add(pictures.sprite("PopCornUmbyukan"), {.at = inLayout(place), .scale = 0.35f}));
        GlobalVar::setAnchor(heaps.back(), {0.5f, 0});
    }
}

void ScenePopCorn1_MesinPopCorn::buildIngredients()
{
    spoon = addUnseen(*machineLayer, "SendokJagungBelakang", {1048, 149}, 3);
    spoonCorn = attach(*spoon, "JagungMentah", {1026, 150});
    spoonCorn->setRotation(-20);
    attach(*spoon, "SendokJagungDepan", {1028, 138});
    sack = addUnseen(*machineLayer, "KarungJagung", {1000, 84}, 4);
    addShadow(*sack, 10);
    bottle = addUnseen(*machineLayer, "BotolMinyak", {1170, 109}, 4);
    bottleShadow = addShadow(*bottle, 10);
    for (Sprite* standing : {sack, bottle})
        GlobalVar::setAnchor(standing, {0.5f, 0});
    for (Sprite* item : {spoon, bottle})
        item->setTag(Ready);
}

void ScenePopCorn1_MesinPopCorn::playOpening()
{
    onfreeze();
    Convention::startTheme(1);
    const float transition = TolmiGUI::showTransition(this, true);
    run(sequence(delay(transition), PlayEffect("sfx/narasi_popcorn1"), delay(1), call([this] { afterOpening(); })));
    backButton->run(popIn(transition + 0.15f));
    bottle->run(slideIn(transition + 0.2f, 0.25f, -200));
    for (Sprite* corn : {spoon, sack})
        corn->run(slideIn(transition + 0.25f, 0.25f, -200));
    hintPointer->run(sequence(delay(transition + 0.5f), show()));
}

void ScenePopCorn1_MesinPopCorn::afterOpening()
{
    unfreeze();
    phase = Phase::Door;
    run(sequence(delay(1.25f), PlayEffect("sfx/narasi_popcorn2")));
}

bool ScenePopCorn1_MesinPopCorn::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // The layer may be scaled and shifted, so the hit test needs the point in its coordinates. The
    // drag trail is a child of the scene and takes the touch location as it is.
    const Vec2 point = machineLayer->toLocal(touch.location);
    for (Sprite* item : {spoon, bottle}) {
        // The spoon is tested first and wins where the two overlap, since `hold` is then occupied.
        // The same check keeps a second finger from lifting the other item.
        if (phase == Phase::Filling && !hold.thing() && item->tag() == Ready && item->boundingBox().contains(point)) {
            pickUp(item, point);
            dragTrail->setPosition(touch.location);
            dragTrail->setRate(100);
        }
    }
    return true;
}

void ScenePopCorn1_MesinPopCorn::touchMoved(const Touch& touch)
{
    dragTrail->setPosition(touch.location);
    hold.follow(machineLayer->toLocal(touch.location));
}

void ScenePopCorn1_MesinPopCorn::touchEnded(const Touch& touch)
{
    dragTrail->setRate(0);
    const Vec2 point = machineLayer->toLocal(touch.location);
    if (Node* item = hold.letGo()) {
        if (!item->boundingBox().intersects(potBack->boundingBox()))
            putBack(item);
        else if (item == spoon)
            useItem(
                spoon, {120, 100}, -20, tipCorn(),
                sequence(PlayEffect("sfx/bubble"), PlayEffect("sfx/susruk"), call([this] { squash(*sack, 0.5f); })));
        else
            useItem(bottle, {200, 180}, -130, pourOil(), delay(0));
    } else if (phase == Phase::Door && door->boundingBox().contains(point)) {
        openDoor();
    } else if (phase == Phase::Switch && onButton->boundingBox().contains(point)) {
        switchOn();
    }
}

void ScenePopCorn1_MesinPopCorn::openDoor()
{
    onfreeze();
    playEffect("sfx/kaca_buka");
    hintPointer->setVisible(false);
    door->setScale({0.9f, 1});
    // The x scale passes zero and ends at -0.25, which shows the door mirrored on the far side of
    // its hinge. The zoom starts in the call after the swing, whereas setupMachine(true, true) is
    // evaluated while the sequence is being built and merely supplies the length of the wait.
    // Touches are accepted again 0.5 + 0.5 seconds after the tap.
    door->run(sequence(backOut(spawn(scaleTo(0.5f, {-0.25f, 1}), skewTo(0.5f, {0, -2}))),
                       call([this] { setupMachine(true); }), delay(setupMachine(true, true)), call([this] {
                           topCase->setZ(0);
                           phase = Phase::Filling;
                           unfreeze();
                       })));
}

float ScenePopCorn1_MesinPopCorn::setupMachine(bool zoomIn, bool durationOnly)
{
    constexpr float seconds = 0.5f;
    constexpr Vec2 towardsPot{-190, 135};
    if (durationOnly)
        return seconds;
    // The shift is relative, so zooming in and zooming out must alternate, one for one, for the
    // layer to come back to its place.
    if (zoomIn) {
        machineLayer->run(sineOut(spawn(scaleTo(seconds, 1.35f), moveBy(seconds, towardsPot))));
        beckon(spoon);
        beckon(bottle);
    } else {
        machineLayer->run(sineInOut(spawn(scaleTo(seconds, 1), moveBy(seconds, -towardsPot))));
    }
    return seconds;
}

void ScenePopCorn1_MesinPopCorn::beckon(Node* item)
{
    item->setTag(Ready);
    item->run(sequence(delay(item == spoon ? 0.5f : 0), wobble(1.5f)));
}

void ScenePopCorn1_MesinPopCorn::pickUp(Node* item, Vec2 point)
{
    playEffect(item == spoon ? "sfx/susruk" : "sfx/touch3");
    playEffect("sfx/ciut3");
    item->stopAllActions();
    item->setTag(Held);
    item->setZ(5);
    squash(*item, 0.1f);
    hold.grab(item, point);
    if (item == bottle)
        bottleShadow->setOpacity(0);
}

void ScenePopCorn1_MesinPopCorn::putBack(Node* item)
{
    // Returning bars a new grab during the half second of the squash. beckon() then sets Ready
    // again, so a drop that missed the pot can be repeated.
    machineLayer->add(item, {.at = hold.home(), .z = 3, .tag = Returning});
    squash(*item, 0.5f);
    item->after(0.5f, [this, item] { beckon(item); });
    if (item == spoon)
        squash(*sack, 0.5f);
    else
        bottleShadow->run(fadeIn(0.25f));
}

void ScenePopCorn1_MesinPopCorn::useItem(Node* item, Vec2 overPot, float tilt, Action work, Action landing)
{
    playEffect("sfx/toing2");
    item->setTag(InUse);
    const Action there = spawn(jumpTo(0.25f, potBack->position() + overPot, 50), rotateTo(0.25f, tilt));
    // hold.home() is read now and fixed in the action. The other item may be picked up while this
    // one is at work, and `hold` would then give that one's home.
    const Action home = spawn(jumpTo(0.5f, hold.home(), 100), rotateTo(0.5f, 0), scaleTo(0.5f, {1.1f, 0.9f}));
    item->run(sequence(there, std::move(work), delay(0.25f), call([item] { item->setZ(3); }), PlayEffect("sfx/ciut2"),
                       home, PlayEffect("sfx/ciut3"), std::move(landing), popIn(0, 0.5f), call([this, item] {
                           // The tag must be set before checkState() reads it. Nothing sets a Done
                           // item back to Ready, so it serves once.
                           item->setTag(Done);
                           checkState();
                       })));
}

Action ScenePopCorn1_MesinPopCorn::tipCorn()
{
    const Action slide = call([this] {
        spoon->setZ(1);
        spoonCorn->run(sequence(sineIn(moveBy(0.5f, {-100, -30})), hide()));
        potCorn->run(sequence(delay(0.5f), show(), popIn(0, 0.5f)));
    });
    return sequence(popIn(), slide, delay(0.5f), PlayEffect("sfx/drop_coin"), PlayEffect("sfx/cring1"),
                    call([this] { starBurst(*this, spoonCorn->worldPosition()); }));
}

Action ScenePopCorn1_MesinPopCorn::pourOil()
{
    const Action pour = sequence(call([this] { addOilDrops(); }), popIn(0, 0.15f));
    return sequence(call([this] { bottle->setZ(1); }), pour, repeat(3, sequence(scaleTo(0.15f, {1.1f, 0.9f}), pour)));
}

void ScenePopCorn1_MesinPopCorn::addOilDrops()
{
    playEffect("sfx/saos");
    // The drops are children of the bottle, so the spout is given in the bottle's own coordinates,
    // and their rotation of 130 cancels its tilt of -130 to keep them upright.
    const Placement atSpout{
        .at = Vec2{bottle->width() / 2, bottle->height()}, .scale = 0, .rotation = 130, .anchor = Vec2{1, 1}};
    for (const OilDrop& drop : oilDrops)
        bottle->add(pictures.sprite(drop.picture), atSpout)
            ->run(sequence(delay(drop.delay), spawn(scaleTo(0.2f, 1), moveBy(0.2f, drop.flight)), removeSelf()));
}

void ScenePopCorn1_MesinPopCorn::checkState()
{
    // Called as each item finishes: the first finds the other not yet Done and returns, so the
    // closing runs once.
    if (spoon->tag() != Done || bottle->tag() != Done)
        return;
    const Action closeDoor = call([this] {
        topCase->setZ(3);
        // With the pot's front at 0, the kernels that update() raises to z 1 fly in front of it
        // but stay behind the door at 2.
        potFront->setZ(0);
        door->run(sineIn(bounceOut(spawn(scaleTo(0.5f, 1), skewTo(0.5f, {})))));
    });
    // Here setupMachine(false) does start the zoom, at once, and its return value holds the door
    // back until the zoom is over.
    run(sequence(delay(setupMachine(false)), closeDoor, delay(0.5f), PlayEffect("sfx/pintu_tutup"), call([this] {
                     // The button's position is within machineLayer and the pointer's within the
                     // scene. One can serve for the other because the layer is back at scale 1 and
                     // in its old place.
                     hintPointer->setPosition(onButton->position());
                     hintPointer->setVisible(true);
                     onButton->run(forever(blink(1, 2)));
                     phase = Phase::Switch;
                 })));
}

void ScenePopCorn1_MesinPopCorn::switchOn()
{
    onfreeze();
    playEffect("sfx/button");
    popSoundId = playEffect("sfx/pop_corn_mesin", true);
    hintPointer->setVisible(false);
    onButton->stopAllActions();
    onButton->setVisible(true);
    springFrom(*onButton, 1.1f, 0.25f);
    shake();
    // Growth starts after 2 to 3 seconds and takes 5, so the heaps are full by second 8, before
    // the machine stops at 9.25.
    for (Sprite* heap : heaps)
        heap->run(sequence(delay(randomBetween(2, 3)), spawn(scaleTo(5, 1.1f), moveBy(5, {0, 30}))));
    popping = true;
    startUpdates();

    const Action switchOff = call([this] {
        TolmiAudio::stop(popSoundId);
        popping = false;
        stopUpdates();
        onButton->setVisible(false);
        springFrom(*offButton, 1.1f, 0.25f);
    });
    run(sequence(delay(0.25f), PlayEffect("sfx/narasi_popcorn3"), delay(9), switchOff, delay(0.35f), call([this] {
                     exitTarget = ToStall;
                     playClosing();
                 })));
}

void ScenePopCorn1_MesinPopCorn::shake()
{
    potPole->run(rattleAbout(potPole->position(), 10));
    for (Sprite* half : {potBack, potFront})
        half->run(sequence(delay(0.02f), rattleAbout(half->position(), 7)));
    potCorn->run(sequence(jiggle(1), hide()));
    for (Sprite* heap : std::span(heaps).first(heapsInPot))
        heap->run(jiggle(0));
}

void ScenePopCorn1_MesinPopCorn::update(float)
{
    const Vec2 pot = potFront->position();
    // One kernel per call, whatever the time step, so their number follows the frame rate: nine
    // seconds at 60 frames a second make about 540. They stay in machineLayer after landing.
    Sprite* kernel =
        machineLayer->add(pictures.sprite("PartikelPopCorn"), {.at = pot + Vec2{randomInt(-100, 100), 0}, .z = -1});
    const Vec2 landing = pot + Vec2{randomInt(-140, 140), randomBetween(-170, -120)};
    const float height = randomBetween(120, 180);
    // A kernel starts behind the pot's front, comes forward after 0.15 seconds as if over the rim,
    // and goes back to z -1 once it has landed.
    const Action clearTheRim = sequence(delay(0.15f), call([kernel] { kernel->setZ(1); }));
    kernel->run(sequence(spawn(jumpTo(0.5f, landing, height), clearTheRim, rotateBy(0.5f, randomBetween(-359, 359))),
                         call([kernel] { kernel->setZ(-1); })));
}

void ScenePopCorn1_MesinPopCorn::ButtonBackCallback(Node*)
{
    Convention::goBack(*this);
}

void ScenePopCorn1_MesinPopCorn::playClosing()
{
    // `popping` is still true if the scene is left while the machine runs. After switchOn() has
    // played to its end it is false, and no more kernels come.
    Convention::closeStep(*this);
    // The machine pops on behind the transition.
    if (popping)
        startUpdates();
}

void ScenePopCorn1_MesinPopCorn::afterClosing()
{
    Convention::leaveStep(*this, ScenePopCorn2_Kedai::scene);
}

} // namespace fair
