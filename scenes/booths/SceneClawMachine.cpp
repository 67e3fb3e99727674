/*
 * Runs one visit to a claw machine: coins are paid in, then the claw gets three tries at a doll.
 * Touches go to the coins while controlsOn is false, and to the arrows once it is true. Each
 * frame, update steers the pole and makes the claws, and a caught doll, follow it. A drop moves
 * the pole by a timed chain of actions instead, while a second chain on the scene judges the catch
 * and lets go. The frozen flag shuts out touches and buttons meanwhile, and checkSate ends each
 * try by resetting what the next one starts from.
 */
#include "scenes/booths/SceneClawMachine.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "scenes/booths/Booths.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

constexpr int triesPerVisit = 3;
constexpr Vec2 overChute{880, 564};
constexpr float leftEnd = 120;
constexpr Vec2 dive{0, -230};
/// Units a frame while it is steered, and units a second on its way to the chute.
constexpr float steeringSpeed = 4;
constexpr float returningSpeed = 200;

/// A fall from the claw, which passes in front of the prize box on its way down.
Action fallIntoBox(Node& node)
{
    // The change to z 4, 0.15 s into the fall, lifts the node above the two box pictures at z 3
    // but keeps it below the dimmer at 5.
    return spawn(moveBy(0.75f, {0, -450}), sequence(delay(0.15f), call([&node] { node.setZ(4); })));
}

} // namespace

Scene* SceneClawMachine::scene()
{
    return Convention::sceneOf(make<SceneClawMachine>());
}

SceneClawMachine::SceneClawMachine()
{
    Convention::announce("SceneClawMachine", Banner::Shown);
    const int coinCount = randomInt(3, 5);
    buildMachine();
    buildCoins(coinCount);
    buildControls();
    playOpening();
}

void SceneClawMachine::buildMachine()
{
    machineLayer = add(make<Layer>());
    Layer& machine = *machineLayer;
    pictures.addTo(machine, "BG1ClawMachine", {512, 384});

    const Vec2 grip = inLayout(512, overChute.y);
    caughtSprite = machine.add(make<Sprite>(), 1);
    clawRight = machine.add(pictures.sprite("Cakar2"), {.at = grip + Vec2{30, 0}, .z = 1, .anchor = Vec2{0.2, 0.7}});
    clawLeft = machine.add(pictures.sprite("Cakar1"), {.at = grip - Vec2{30, 0}, .z = 1, .anchor = Vec2{0.8, 0.7}});
    pole = machine.add(pictures.sprite("Tiang"), {.at = grip, .z = 1, .anchor = Vec2{0.5, 0.04}});
    dolls.fill(machine, 2);

    pictures.addTo(machine, {{"KotakBoneka", {876, 147}, 3}, {"KotakBonekaTutup", {740, 147}, 3}});
    dimLayer = machine.add(make<ColourLayer>(colours::clear), 5);
    pictures.addTo(machine, "BG2ClawMachine", {512, 384}, 5);
}

void SceneClawMachine::buildControls()
{
    arrowPanel = add(pictures.sprite("PanelArah"), {.at = Vec2{170, 102}});
    const auto addArrow = [this](const char* picture, Vec2 at) {
        return arrowPanel->add(pictures.sprite(picture), {.at = arrowPanel->toLocal(at)});
    };
    buttonLeft = addArrow("ButtonLeft", {101, 101});
    buttonRight = addArrow("ButtonRight", {243, 101});
    // Shrunk only once the arrows are in, as toLocal could not convert their places through a
    // scale of 0. popControls reads this scale as "out of sight".
    arrowPanel->setScale(0);

    Convention::addBackButton(*this, 23);
    dropButton = buttonMenu->add(
        TolmiRes::createButton(pictures("ButtonDrop"), [this](Node* sender) { ButtonDropCallback(sender); }),
        {.at = fromRight(917, 100), .scale = 0});
}

void SceneClawMachine::playOpening()
{
    frozen = true;
    Convention::startTheme(3);
    const Action begin = call([this] {
        playEffect("sfx/narasi_claw_machine1");
        // Updates wait for the transition, so the dolls hang where they were scattered until then.
        startUpdates();
        backButton->run(popIn(0.15f));
    });
    // The call setupCoin(true, true) is made while the sequence is being built and only supplies
    // the duration; the close-up itself opens in the step before it.
    run(sequence(delay(TolmiGUI::showTransition(this, true)), begin, delay(2.15f), call([this] { setupCoin(true); }),
                 delay(setupCoin(true, true)), call([this] { afterOpening(); })));
}

void SceneClawMachine::ButtonBackCallback(Node*)
{
    if (!frozen)
        Convention::goBack(*this);
}

bool SceneClawMachine::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    if (controlsOn)
        pressArrow(touch.location);
    else
        pickCoin(touch.location);
    if (leftHeld || rightHeld)
        loopSoundId = playEffect("sfx/scanner", true);
    return true;
}

void SceneClawMachine::touchMoved(const Touch& touch)
{
    if (draggedCoin != none)
        coins[draggedCoin]->setPosition(machineLayer->toLocal(touch.location));
    else if (controlsOn)
        pressArrow(touch.location);
}

void SceneClawMachine::touchEnded(const Touch&)
{
    if (const int index = std::exchange(draggedCoin, none); index != none)
        releaseCoin(*coins[index], coinHomes[index]);

    leftHeld = rightHeld = false;
    for (Sprite* arrow : {buttonLeft, buttonRight}) {
        arrow->setColour(colours::white);
        arrow->setScale(1);
    }
    TolmiAudio::stop(loopSoundId);
}

void SceneClawMachine::pressArrow(Vec2 finger)
{
    for (const auto& [arrow, held] : {std::pair{buttonLeft, &leftHeld}, std::pair{buttonRight, &rightHeld}}) {
        if (arrow->boundingBox().contains(arrowPanel->toLocal(finger))) {
            *held = true;
            arrow->setColour(colours::grey);
            arrow->setScale(0.95f);
            return;
        }
    }
}

void SceneClawMachine::update(float)
{
    if (!dropping)
        steer();
    clawRight->setPosition(pole->position() + Vec2{30, 0});
    clawLeft->setPosition(pole->position() - Vec2{30, 0});
    popControls();
    dolls.settle(*pole);
    if (caughtIndex != DollPile::none)
        caughtSprite->setPosition(pole->position() - Vec2{0, 60});
}

void SceneClawMachine::steer()
{
    // With both arrows held the two terms cancel and the pole stands still. That happens when a
    // finger slides from one arrow to the other, as the flags are cleared only in touchEnded.
    const float x = pole->x() + (rightHeld ? steeringSpeed : 0) - (leftHeld ? steeringSpeed : 0);
    pole->setX(std::clamp(x, inLayout(leftEnd, 0).x, inLayout(overChute).x));
}

void SceneClawMachine::popControls()
{
    const bool usable = controlsOn && !dropping;
    // Waits out a running pop, then acts only if the panel is at the wrong end: scale 0 while
    // usable, or 1 while not. Without this the check, made every frame, would start the same pop
    // again and again.
    if (arrowPanel->actionCount() > 0 || arrowPanel->scale().x != (usable ? 0 : 1))
        return;
    if (usable)
        playEffect("sfx/ciut2");
    const Action pop = usable ? popIn() : popOut();
    arrowPanel->run(pop);
    dropButton->run(pop);
}

Action SceneClawMachine::loopSound(const char* sound)
{
    return call([this, sound] {
        TolmiAudio::stop(loopSoundId);
        loopSoundId = playEffect(sound, true);
    });
}

void SceneClawMachine::ButtonDropCallback(Node*)
{
    if (frozen || !controlsOn)
        return;
    // dropping ends the steering and makes popControls put the controls away; frozen refuses a
    // second press.
    frozen = dropping = true;
    playEffect("sfx/button");

    const Action halt = sequence(call([this] { TolmiAudio::stop(loopSoundId); }), PlayEffect("sfx/roller"));
    const Action closeClaws = call([this] {
        clawRight->run(rotateTo(0.5f, 50));
        clawLeft->run(rotateTo(0.5f, -50));
    });
    const Action openClaws = call([this] {
        playEffect("sfx/toing2");
        for (Sprite* claw : {clawRight, clawLeft})
            claw->run(bounceOut(rotateTo(0.5f, 0)));
    });
    // Measured before the dive, which works because the claw comes back up to the same spot.
    const float wayBack = distance(pole->position(), inLayout(overChute)) / returningSpeed;
    pole->run(sequence(delay(0.25f), loopSound("sfx/katrol"), moveBy(1, dive), halt, closeClaws, delay(1),
                       loopSound("sfx/katrol"), moveBy(1, -dive), loopSound("sfx/scanner"),
                       moveTo(wayBack, inLayout(overChute)), halt, openClaws));
    // Keeps time with the pole's chain. The claws start to close at 1.25 s and are shut at 1.75 s,
    // when the catch is judged; the pole is over the chute 3.25 s + wayBack after the press, which
    // is also 1.75 + wayBack + 1.5. From 400 units away wayBack is 2 s, so the doll falls at 5.25
    // s. A change to one chain needs the same change in the other.
    run(sequence(delay(1.75f), call([this] { checkCollClaw(); }), delay(wayBack + 1.5f),
                 call([this] { dropCaught(); })));
}

void SceneClawMachine::checkCollClaw()
{
    caughtIndex = dolls.firstInReach(pole->position());
    if (caughtIndex == DollPile::none)
        return;

    Sprite& doll = dolls[caughtIndex];
    playEffect("sfx/ciut3");
    caughtSprite->setPicture(doll.picture());
    caughtSprite->setAnchor(doll.anchor());
    caughtSprite->setPosition(doll.position());
    caughtSprite->setVisible(true);
    springFrom(*caughtSprite, {0.9f, 1.1f}, 0.15f);
    doll.setVisible(false);
    doll.setScale(0);
}

void SceneClawMachine::dropCaught()
{
    const Action endTry = call([this] {
        // unfreeze has to come first, as checkSate freezes the scene again after the last try.
        unfreeze();
        checkSate();
    });
    if (caughtIndex != DollPile::none) {
        deliverDoll(endTry);
        return;
    }
    playEffect("sfx/fail2");
    playEffect("sfx/narasi_claw_machine5");
    run(sequence(delay(3.25f), endTry));
}

void SceneClawMachine::deliverDoll(Action endTry)
{
    playEffect("sfx/narasi_claw_machine4");
    playEffect("sfx/rolling");
    playEffect("sfx/cring5");
    const Action tumble = booths::randomSpin(0.75f, 460);

    // The falling prize is a sprite of its own: update keeps putting caughtSprite under the pole
    // until checkSate clears caughtIndex, which would undo the fall.
    caughtSprite->setVisible(false);
    Sprite* prize = machineLayer->add(make<Sprite>(caughtSprite->picture()), {.at = caughtSprite->position()});
    prize->run(sequence(spawn(tumble, fallIntoBox(*prize)), PlayEffect("sfx/cring1"),
                        call([this, prize] { starBurst(*this, prize->position()); }), PlayEffect("sfx/crash"),
                        scaleTo(0.1f, {1.1f, 0.9f}), backOut(scaleTo(0.25f, 1)), delay(4), std::move(endTry)));

    Node* dust = machineLayer->add(booths::makeTrail(1000, 100, 0.75f), {.at = prize->position()});
    dust->run(fallIntoBox(*dust));
}

void SceneClawMachine::checkSate()
{
    dropping = false;
    caughtIndex = DollPile::none;
    // True after the first and second try, so popControls brings the controls back; the third
    // makes it false and leads to the result.
    controlsOn = ++tries < triesPerVisit;
    if (controlsOn)
        return;
    frozen = true;
    Convention::showResult(*this, 1);
}

} // namespace fair
