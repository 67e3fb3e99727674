/*
 * Runs the making of a cotton candy as a chain of phases: choose a flavour, choose a shape, press
 * the machine, hand the candy over. Touches are frozen while something moves; each animation ends
 * in a callback that begins the next phase and unfreezes them. Flavour and shape choices share one
 * lift, put back and take mechanism, with `pickedIndex` holding what the finger has. The customer,
 * flavour and shape are kept in CustomVar, where the later steps read them.
 */
#include "scenes/foodstalls/SceneArumManis1BuatArumManis.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/foodstalls/CottonCandy.h"
#include "scenes/foodstalls/SceneArumManis2Makan.h"

namespace fair {
namespace {

using namespace cottoncandy;

// Indexed by flavour, in the order of the cups, and used for both the poured and the spun sugar.
constexpr Colour flavourColours[] = {{255, 195, 86}, {172, 0, 166}, {209, 0, 29}, {252, 99, 105}};

/// How far to the right the cups and the shape icons wait, and how high the finger lifts one.
constexpr Vec2 offStage{300, 0};
constexpr Vec2 lifted{0, 50};

// The foot of each slot. The cups and the shape icons use the same four in turn, so one set must
// have left before the other arrives.
constexpr Vec2 slotPositions[] = {{586, 30}, {716, 30}, {846, 30}, {976, 30}};

// The move is relative: the thing must wait at its slot plus `offStage`, with opacity 0.
// `slideOut` is the exact reverse and must start from the slot.
Action slideIn(float after)
{
    return sequence(delay(after), spawn(fadeIn(0.5f), backOut(moveBy(0.5f, -offStage))));
}

Action slideOut(float after)
{
    return sequence(delay(after), spawn(fadeOut(0.5f), backIn(moveBy(0.5f, offStage))));
}

// `more` is applied last, so it can override the values set here.
ParticleSystem* sugarSpray(Colour colour, float seconds, const ParticleSettings& more)
{
    ParticleSystem* spray = ParticleSystem::fireworks(
        {.duration = seconds, .life = {0.5, 0.25}, .colour = colour, .alphaVariance = 1, .additive = false});
    spray->configure(more);
    return spray;
}

} // namespace

Scene* SceneArumManis1BuatArumManis::scene()
{
    return Convention::sceneOf(make<SceneArumManis1BuatArumManis>());
}

SceneArumManis1BuatArumManis::SceneArumManis1BuatArumManis()
{
    Convention::announce("SceneArumManis1BuatArumManis", Banner::Shown);
    CustomVar::CURRENT_CHARA = randomInt(0, CustomVar::characterCount - 1);

    // The second background has z 2, so it hides the stick when `handOver` lowers that to z 1.
    pictures.addTo(*this, {{"BGKedaiArum1", {512, 384}}, {"BGKedaiArum2", {512, 384}, 2}});
    customer = add(createChild(CustomVar::CURRENT_CHARA));
    customer->setPosition(inLayout(1198, 270 + heightOf(*customer) / 2));
    customer->play("Jalan", Loop::Forever);
    buildChoices();
    buildMachine();
    buildOrder();
    // Emits nothing until `lift` raises the rate. This one emitter then follows whatever is
    // carried.
    sugarSparkle =
        add(ParticleSystem::flower({.rate = 0, .spread = {20, 20}, .life = {0.5, 0.5}, .gravity = {0, -100}}), 2);
    Convention::addBackButton(*this, 100);
    // This comes last because it runs actions on the nodes built above.
    playOpening();
}

void SceneArumManis1BuatArumManis::buildChoices()
{
    for (int i = 0; i < choiceCount; ++i) {
        const Placement waiting{
            .at = inLayout(slotPositions[i]) + offStage, .z = 2, .anchor = Vec2{0.5f, 0}, .opacity = 0};
        Sprite* cup = sugarCups[i] = add(pictures.sprite(format("BubukArum%d", i + 1)), waiting);
        // Lets the shadow, a child of the cup, fade in and out with it.
        cup->setCascadesOpacity(true);
        cupShadows[i] = cup->add(pictures.sprite("GelasBubukBayangan"), {.at = Vec2{cup->width() / 2, 5}, .z = -1});
        // Flavour -1 gives the picture number 0, so shape 0 is "ArumBeruang0"; with flavour 2 it
        // would be "ArumBeruang3".
        shapeIcons[i] = add(pictures.sprite(candyPicture(i, unflavoured)), waiting);
    }
}

void SceneArumManis1BuatArumManis::buildMachine()
{
    pictures.addTo(*this, "MesinArumBelakang", {192, 144}, 2);
    machineFront = pictures.addTo(*this, "MesinArumDepan", {190, 133}, 3);
    machineButton = pictures.addTo(*this, "MesinButtonOn", {190, 71}, 3);
    hintPointer = add(makeHintPointer(), {.at = inLayout(220, 61), .z = 3, .scale = 0.75f, .rotation = -30});
    // The two moves cancel out, so the pointer can go on swinging while hidden without wandering
    // from its place.
    hintPointer->run(forever(moveBy(0.25f, {-30, 10}), moveBy(0.25f, {30, -10})));

    pictures.addTo(*this, {{"GelasBubukBayangan", {425, 70}, 2},
                           {"GelasTangkaiBelakang", {424, 128}, 2},
                           {"TangkaiKroyokan", {426, 160}, 2}});
    // Everything in the glass has z 2, so the order of adding matters: back of the glass, sticks,
    // this stick, then the front of the glass.
    stick = pictures.addTo(*this, "TangkaiArum", {423, 165}, 2);
    // Only a stand-by picture: the candy is at scale 0 until the machine spins, and `takeShape`
    // has set the real one by then.
    candy = spinOnto(*stick, 0, 0);
    candy->setScale(0);
    pictures.addTo(*this, "GelasTangkaiDepan", {423, 122}, 2);
}

void SceneArumManis1BuatArumManis::buildOrder()
{
    speechBubble = add(TolmiRes::createSprite("BalonKata.png"), {.at = inLayout(913, 403), .z = 2});
    Sprite* orderIcon = pictures.sprite("IconArum");
    GlobalVar::addChildFromParent(orderIcon, speechBubble, 18, 0);
    // The bubble grows and shrinks about this point, on its left edge.
    GlobalVar::setAnchor(speechBubble, {0, 0.35f});
    speechBubble->setScale(0);
}

// The customer sets off 0.25 s after the transition and walks for 2 s, so the bubble, told to wait
// for the transition plus 2.25 s, pops in on arrival.
void SceneArumManis1BuatArumManis::playOpening()
{
    onfreeze();
    Convention::startTheme(1);
    const float transition = TolmiGUI::showTransition(this, true);
    backButton->run(popIn(transition + 0.25f));

    // Four steps of 0.5 s fill the 2 s of the walk.
    const Action walkIn = spawn(moveBy(2, {-500, 0}), repeat(4, sequence(PlayEffect("sfx/footstep"), delay(0.5f))));
    const Action greet =
        sequence(PlayEffect("sfx/bell"), PlayEffect("sfx/touch1"), call([this] { playThenLoop(*customer, "Dadah"); }));
    const Action offerCups = call([this] {
        playEffect("sfx/ui_dialog");
        for (int i = 0; i < choiceCount; ++i)
            sugarCups[i]->run(slideIn(0.1f * i));
    });
    // The last cup starts after 0.3 s and slides for 0.5 s, so all four are in place before the 1
    // s delay ends and touches are let in.
    customer->run(sequence(delay(transition + 0.25f), walkIn, greet, delay(0.75f), offerCups, delay(1),
                           call([this] { afterOpening(); })));

    // Tried every 1.5 s, but `hint` stays silent while it rests, and nothing is said outside the
    // flavour phase.
    const Action offerHint = call([this] {
        if (phase == Phase::Flavour)
            hint.offer(*this, "sfx/narasi_arum_manis1");
    });
    // Both parts of the spawn are endless, so nothing can follow them here; `presentCandy` stops
    // them.
    speechBubble->run(sequence(popIn(transition + 2.25f), PlayEffect(callingVoice(CustomVar::CURRENT_CHARA)),
                               spawn(forever(offerHint, delay(1.5f)), pulse(0.75f, 0.95f, 1))));
}

void SceneArumManis1BuatArumManis::afterOpening()
{
    beginPhase(Phase::Flavour);
}

// The phase is set before touches are let in, so that the first touch is judged by the new phase.
void SceneArumManis1BuatArumManis::beginPhase(Phase next)
{
    phase = next;
    unfreeze();
}

bool SceneArumManis1BuatArumManis::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // `lift` sets `pickedIndex`, which ends the loop, so only one thing is lifted even where boxes
    // overlap.
    if (phase == Phase::Flavour || phase == Phase::Shape)
        for (int i = 0; i < choiceCount && pickedIndex < 0; ++i)
            if (choices()[i]->boundingBox().contains(touch.location))
                lift(i);
    // The touch is claimed even when it hits nothing, because the machine and the candy react on
    // release.
    return true;
}

void SceneArumManis1BuatArumManis::touchEnded(const Touch& touch)
{
    // The exchange empties the hand before anything else happens, so one lift is settled by one
    // release.
    if (const int index = std::exchange(pickedIndex, -1); index >= 0) {
        // A child taps anywhere on the cup, and its foot has risen from under the finger by the time that lets go.
        const Rect box = choices()[index]->boundingBox();
        // A foot lifted from y 30 to 80 still counts from 30 up: the box is moved down by 50 and
        // made 50 taller, which leaves its top where it was.
        if (!Rect(box.origin() - lifted, {box.width, box.height + lifted.y}).contains(touch.location))
            putBack(index);
        else if (phase == Phase::Flavour)
            takeFlavour(index);
        else
            takeShape(index);
    } else if (phase == Phase::Machine && machineFront->boundingBox().contains(touch.location)) {
        // The whole front of the machine counts as the button, which is easier for a small finger
        // to hit.
        pressMachine();
    } else if (phase == Phase::HandOver && candy->boundingBox().contains(stick->toLocal(touch.location))) {
        // The candy is a child of the stick, so the touch is converted to the stick's space before
        // it is compared with the candy's box.
        handOver();
    }
}

void SceneArumManis1BuatArumManis::lift(int index)
{
    // New touches are refused while something is held; `putBack` or the next phase lets them in
    // again.
    onfreeze();
    pickedIndex = index;
    playEffect("sfx/drop_paper");
    playEffect("sfx/cring5");
    if (phase == Phase::Flavour)
        cupShadows[index]->run(fadeOut(0.1f));
    choices()[index]->run(spawn(scaleTo(0.15f, 1.3f), moveBy(0.15f, lifted)));
    sugarSparkle->setRate(100);
    // Starts where the thing stands now and makes the same move, so that the glitter rises with
    // it.
    sugarSparkle->setPosition(choices()[index]->position());
    sugarSparkle->run(moveBy(0.15f, lifted));
}

void SceneArumManis1BuatArumManis::putBack(int index)
{
    const bool isCup = phase == Phase::Flavour;
    sugarSparkle->setRate(0);
    if (isCup)
        cupShadows[index]->run(fadeIn(0.25f));
    // The move undoes the one in `lift`. Touches come back only at its end, because a new relative
    // lift begun halfway would leave the thing off its slot.
    choices()[index]->run(sequence(sineOut(spawn(scaleTo(0.25f, 1), moveBy(isCup ? 0.25f : 0.5f, -lifted))),
                                   PlayEffect("sfx/bubble_pop"), call([this] { unfreeze(); })));
}

void SceneArumManis1BuatArumManis::takeFlavour(int flavour)
{
    CustomVar::CURRENT_FLAVOUR = flavour;
    playEffect("sfx/cring6");
    const Vec2 machine = machineFront->position();
    sugarSparkle->run(
        sequence(sineInOut(jumpTo(0.5f, machine + Vec2{150, 200}, 100)), call([this] { sugarSparkle->setRate(0); })));

    const Action tipOver =
        spawn(scaleTo(0.25f, 1), rotateTo(0.5f, -100), sineInOut(jumpTo(0.5f, machine + Vec2{150, 220}, 100)));
    // The cups leave from the right, cup 3 at once and cup 0 after 0.3 s, and are gone after 0.8
    // s. The icons start at 1 s, and the last arrives at 1.8 s, just before the shape phase begins
    // at 2 s.
    const Action exchangeChoices = call([this] {
        for (int i = 0; i < choiceCount; ++i) {
            sugarCups[i]->run(slideOut(0.1f * (3 - i)));
            shapeIcons[i]->run(slideIn(1 + 0.1f * i));
        }
    });
    Sprite* cup = sugarCups[flavour];
    // A quick tap may end before the lift does, and the rest of that move would disturb the jump
    // to the machine.
    cup->stopAllActions();
    // Above the machine's front, which has z 3.
    cup->setZ(5);
    // The sugar pours for 1.5 s within the 2 s delay. The faded cup is then placed back at its
    // slot unseen, so that it slides out from there like the others.
    cup->run(sequence(tipOver, call([this] { pourSugar(); }), delay(2), fadeOut(0.25f),
                      place(inLayout(slotPositions[flavour])), exchangeChoices, delay(1), PlayEffect("sfx/ui_dialog"),
                      delay(1), call([this] { beginPhase(Phase::Shape); })));
}

void SceneArumManis1BuatArumManis::pourSugar()
{
    // With z 2 the sugar falls behind the machine's front.
    add(sugarSpray(flavourColours[CustomVar::CURRENT_FLAVOUR], 1.5f, {.gravity = {-350, 1}}),
        {.at = machineFront->position() + Vec2{50, 180}, .z = 2, .rotation = -120});
}

void SceneArumManis1BuatArumManis::takeShape(int shape)
{
    CustomVar::CURRENT_SHAPE = shape;
    playEffect("sfx/touch2");
    // The candy is still at scale 0, so the change of picture doesn't show.
    TolmiRes::initSprite(candy, pictures(candyPicture(shape, CustomVar::CURRENT_FLAVOUR)));
    shapeIcons[shape]->run(sequence(spawn(backOut(scaleTo(0.5f, 1)), moveBy(0.5f, -lifted)), call([this, shape] {
                                        for (Sprite* icon : shapeIcons)
                                            icon->run(slideOut(0.1f * (3 - shape)));
                                    })));

    // The stick and the glitter share this jump. The glitter is first set to the stick's position,
    // so that both fly the same path.
    const Action intoMachine = jumpTo(0.5f, machineFront->position() + Vec2{100, 150}, 150);
    stick->run(sequence(spawn(rotateTo(0.5f, -110), intoMachine), PlayEffect("sfx/bubble_pop"), call([this] {
                            hintPointer->setVisible(true);
                            // Runs until `pressMachine` stops it.
                            machineButton->run(forever(scaleTo(0.25f, 1.1f), scaleTo(0.25f, 1)));
                            beginPhase(Phase::Machine);
                        })));
    sugarSparkle->setPosition(stick->position());
    sugarSparkle->run(sequence(intoMachine, call([this] { sugarSparkle->setRate(0); })));
}

void SceneArumManis1BuatArumManis::pressMachine()
{
    const auto switchTo = [](Colour colour, float scale) {
        return sequence(PlayEffect("sfx/button"), spawn(tintTo(0.25f, colour), backOut(scaleTo(0.25f, scale))));
    };
    onfreeze();
    hintPointer->setVisible(false);
    machineButton->stopAllActions();
    // The pulse may have been stopped at any scale, so the press starts from a fixed one. The
    // button then stays grey at 0.9 while the machine works.
    machineButton->setScale(0.8f);
    machineButton->run(sequence(switchTo(colours::grey, 0.9f), call([this] { spinCandy(); }), delay(4),
                                switchTo(colours::white, 1), call([this] { presentCandy(); })));
}

// Sprays for 3.5 s with particles that live at most 0.75 s, so the sugar is gone at 4.25 s, just
// when the button is back up and the candy is presented.
void SceneArumManis1BuatArumManis::spinCandy()
{
    playEffect("sfx/conveyor");
    const Placement inBowl{.at = machineFront->position() + Vec2{0, 20}, .z = 2};
    add(sugarSpray(colours::white, 3.5f, {.capacity = 300, .spread = {50, 0}}), inBowl);
    add(sugarSpray(flavourColours[CustomVar::CURRENT_FLAVOUR], 3.5f, {.spread = {70, 0}}), inBowl);
    // Takes as long as the delay in `pressMachine`, so the candy is full-grown when the button is
    // released.
    candy->run(scaleTo(4, 1));
}

void SceneArumManis1BuatArumManis::presentCandy()
{
    playEffect("sfx/cring3");
    ParticleSystem* stars = ParticleSystem::flower({.duration = 0.5f,
                                                    .life = {0.75, 0.75},
                                                    .speed = {150, 100},
                                                    .colour = colours::white,
                                                    .alphaVariance = 1,
                                                    .additive = false,
                                                    .removeWhenFinished = true});
    TolmiRes::setParticleTexture(stars, "particles/PartikelBintang.png", true);

    const Action toTheMiddle = spawn(jumpTo(0.5f, inLayout(512, 313), 50), rotateTo(0.5f, 0));
    // The candy's own position is relative to the stick, so the world position is needed here. The
    // stars then travel with the stick.
    add(stars, {.at = candy->worldPosition()})->run(toTheMiddle);
    // The phase begins before the drift, which never ends and would hold back whatever came after
    // it.
    stick->run(sequence(toTheMiddle, PlayEffect("sfx/crash"), call([this] { beginPhase(Phase::HandOver); }),
                        drift(1.5f, {0, 10})));
    // The endless pulse would work against the shrinking. Stopping it also ends the hints, which
    // run on the same timeline.
    speechBubble->stopAllActions();
    speechBubble->run(popOut());
}

void SceneArumManis1BuatArumManis::handOver()
{
    onfreeze();
    exitTarget = ToEating;
    playEffect("sfx/bubble");
    const Vec2 hands = customer->position() - Vec2{0, 100};
    // The stick jumps to 200 above the hands, and only there drops to z 1, so that it comes down
    // behind the counter's picture.
    const Action overTheCounter = sequence(sineInOut(jumpTo(0.5f, hands + Vec2{0, 200}, 50)),
                                           call([this] { stick->setZ(1); }), sineIn(moveTo(0.25f, hands)));
    // A local action that hides the `wobble` of Motions: it runs once and leaves the stick at
    // scale 0.8.
    const Action wobble =
        sequence(scaleTo(0.2f, {0.6f, 0.9f}), PlayEffect("sfx/crash"), elasticOut(scaleTo(0.75f, 0.8f)));
    // The flight takes 0.75 s and the wobble 0.95 s; the child then has another 0.75 s to show its
    // joy before the scene closes.
    stick->run(sequence(overTheCounter, wobble, PlayEffect(callingVoice(CustomVar::CURRENT_CHARA)),
                        call([this] { customer->queue("Senang", Loop::Once, 1); }), delay(0.75f),
                        call([this] { playClosing(); })));
}

void SceneArumManis1BuatArumManis::ButtonBackCallback(Node*)
{
    Convention::goBack(*this);
}

void SceneArumManis1BuatArumManis::playClosing()
{
    Convention::closeStep(*this);
}

void SceneArumManis1BuatArumManis::afterClosing()
{
    // The next scene is passed as a function, so it isn't built on this line.
    Convention::leaveStep(*this, SceneArumManis2Makan::scene);
}

} // namespace fair
