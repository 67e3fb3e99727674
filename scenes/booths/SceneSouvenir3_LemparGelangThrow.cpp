/*
 * Carries one ring from the hand to its result, then frees the next. pickRing freezes the screen
 * and notes where the finger began, aim sets the crosshair from there, and releaseRing either
 * throws at the crosshair or gives the ring back. A throw runs on as timed actions:
 * checkCollission when the ring lands, awardPrize on a hit, nextRing at the end of a hit or a
 * miss. The freeze lasts through the whole throw, and the ring's tag tells whether it can be
 * taken.
 */
#include "scenes/booths/SceneSouvenir3_LemparGelang.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/booths/Booths.h"
#include "scenes/common/Effects.h"

#include <algorithm>

namespace fair {
namespace {

/// Where the won dolls come to rest on the counter, in the order of winning.
constexpr Vec2 dollPlaces[] = {{100, 64}, {150, 54}, {200, 44}, {774, 64}, {824, 54}};
constexpr Vec2 dollFall{0, -700};
/// How much narrower and shorter than the ring's box the area is in which it takes a pin.
constexpr float ringMargin = 50;

bool isThrow(Vec2 mark)
{
    // Tests the crosshair, not the finger. A finger still at y 100 puts the mark at 200, which is
    // no throw; raised by 10 it gives 110 + 20 + 100 = 230, which is.
    return mark.y > 220 && mark.x > inLayout(100, 0).x && mark.x < inLayout(924, 0).x;
}

Action rattle()
{
    std::vector<Action> steps;
    for (const Vec2 offset : {Vec2{0, 2}, {2, 0}, {-2, -2}, {0, 2}, {2, 0}})
        steps.push_back(moveBy(0.05f, offset));
    return sequence(std::move(steps));
}

} // namespace

void SceneSouvenir3_LemparGelang::showHowToThrow()
{
    const Action press = spawn(scaleTo(0.25f, 0.6f), tintTo(0.25f, colours::grey));
    const Action flick =
        spawn(sineIn(moveBy(0.5f, {0, 300})), sineIn(scaleTo(0.5f, 0.75f)), tintTo(0.5f, colours::white));
    hintPointer->setVisible(true);
    hintPointer->run(forever(press, delay(0.25f), flick, fadeOut(0.5f), moveBy(0.5f, {0, -300}), fadeIn(0.25f)));
}

void SceneSouvenir3_LemparGelang::waitingTick()
{
    // The index drops below zero after the last ring, so it is tested before currentRing() is
    // used.
    if (ringIndex < 0 || phase != Throwing || currentRing().actionCount() > 0)
        return;
    hint.offer(*this, "sfx/narasi_souvenir3");
    if (randomInt(1, 3) == 3 && currentRing().tag() == Ready) {
        const Action wide = scaleTo(0.1f, {1.1f, 0.9f});
        currentRing().run(sequence(wide, scaleTo(0.1f, {0.9f, 1.1f}), wide, elasticOut(scaleTo(0.75f, 1))));
    }
}

void SceneSouvenir3_LemparGelang::pickRing(Vec2 finger)
{
    Sprite& ring = currentRing();
    // A ring that was taken while it still rises with the hand would stay stuck on its way up.
    if (hand->actionCount() > 0 || ring.tag() != Ready || !ring.boundingBox().contains(finger))
        return;
    onfreeze();
    playEffect("sfx/ciut3");
    ring.setTag(Held);
    // A wobble from waitingTick may still be running and would pull against the squash that
    // follows.
    ring.stopAllActions();
    ring.run(backOut(scaleTo(0.15f, {0.9f, 1.1f})));

    throwStart = finger;
    crosshair->setVisible(true);
    aim(finger);
    if (hintPointer->tag() == Showing) {
        hintPointer->setTag(Aside);
        hintPointer->setVisible(false);
    }
}

void SceneSouvenir3_LemparGelang::aim(Vec2 finger)
{
    // The mark moves three times as far as the finger, plus 100 up. From a start at (500, 100), a
    // finger at (510, 130) gives (530, 290).
    crosshair->setPosition(finger + (finger - throwStart) * 2 + Vec2{0, 100});
}

void SceneSouvenir3_LemparGelang::releaseRing()
{
    crosshair->setVisible(false);
    if (isThrow(crosshair->position())) {
        throwRing(crosshair->position());
        return;
    }
    if (hintPointer->tag() == Aside) {
        hintPointer->setTag(Showing);
        hintPointer->setVisible(true);
    }
    currentRing().setTag(Ready);
    // Touches come back only when the ring has its full size again.
    currentRing().run(sequence(backOut(scaleTo(0.25f, 1)), call([this] { unfreeze(); })));
}

void SceneSouvenir3_LemparGelang::throwRing(Vec2 mark)
{
    hintPointer->setTag(Retired);
    playEffect("sfx/bubble");
    playEffect("sfx/cring3");

    Sprite& ring = currentRing();
    ring.setTag(Done);
    // Flight and arc both last half a second, so checkCollission measures the ring at the mark and
    // back at scale 1. The trail reuses the flight to stay with the ring.
    const Action flight = moveTo(0.5f, mark);
    const Action arc = sequence(scaleTo(0.25f, 1.5f), scaleTo(0.25f, 1));
    ring.run(sequence(spawn(flight, arc, booths::randomSpin(0.5f, 360)), call([this] { checkCollission(); })));
    add(booths::makeTrail(1000, 20, 0.5f), {.at = ring.position(), .z = 6})
        ->run(sequence(flight, fadeOut(0.25f), removeSelf()));
}

void SceneSouvenir3_LemparGelang::checkCollission()
{
    Sprite& ring = currentRing();
    const Rect box = ring.boundingBox();
    // The margin is taken off the whole width and height, half on each side: a box of 150 x 120
    // catches pins within 100 x 70 around the ring's centre.
    const Rect catchArea = Rect::around(ring.position(), {box.width - ringMargin, box.height - ringMargin});
    const auto hit =
        std::ranges::find_if(targets, [&](const TARGET_DATA& target) { return catchArea.contains(target.pin); });
    const Action goOn = call([this] { nextRing(); });

    if (hit == targets.end()) {
        hint.cutOff();
        playEffect("sfx/narasi_souvenir5");
        ring.run(sequence(delay(1.75f), blink(2, 4), spawn(fadeOut(0.25f), sineIn(scaleTo(0.25f, 1.5f))), goOn));
        return;
    }
    // The ring changes its z between reaching the pin and sinking 50, so that it sinks behind the
    // stick.
    const Action slipBehindStick = call([&ring] { ring.setZ(4); });
    ring.run(sequence(moveTo(0.15f, hit->pin), PlayEffect("sfx/drop_wood"), slipBehindStick, moveBy(0.25f, {0, -50}),
                      call([this, hit] { awardPrize(*hit); }), rattle(), PlayEffect("sfx/narasi_souvenir4"),
                      delay(3.75f), goOn));
}

void SceneSouvenir3_LemparGelang::awardPrize(const TARGET_DATA& target)
{
    hint.cutOff();
    playEffect("sfx/cring2");
    playEffect("sfx/cring5");
    starBurst(*this, currentRing().position(), 6);

    // The number of dolls won so far picks the place, so the new doll is stored only afterwards,
    // and the five places allow five wins. The third doll takes {200, 44} and starts 700 above it.
    const Vec2 start = inLayout(dollPlaces[wonDolls.size()]) - dollFall;
    const Action fall = sineIn(moveBy(1, dollFall));
    const Action bounce = sequence(scaleTo(0.15f, {1.1f, 0.9f}), elasticOut(scaleTo(0.75f, 1)));
    Sprite* doll = add(TolmiRes::createSprite(booths::dollPicture(lockers[target.number].doll)),
                       {.at = start, .z = 6, .anchor = Vec2{0.5, 0.15}});
    doll->run(sequence(fall, PlayEffect("sfx/crash"), bounce));
    wonDolls.push_back(doll);

    Sprite* glow = doll->add(pictures.sprite("GlowHadiah"), {.at = doll->size().centre(), .z = -1});
    glow->run(forever(rotateBy(1, 220)));
    // The spin never ends by itself; removing the glow after 2.1 seconds ends it.
    glow->run(sequence(delay(2), fadeOut(0.1f), removeSelf()));
    add(booths::makeTrail(1000, 100, 1), {.at = start, .z = 5})->run(sequence(fall, bounce));
}

void SceneSouvenir3_LemparGelang::nextRing()
{
    // Rings count down to index 0. From 1 play goes on with ring 0; from 0 the index becomes -1,
    // and the screen stays frozen for the result.
    if (--ringIndex >= 0) {
        unfreeze();
        return;
    }
    exitTarget = Finished;
    Convention::showResult(*this, 1);
}

} // namespace fair
