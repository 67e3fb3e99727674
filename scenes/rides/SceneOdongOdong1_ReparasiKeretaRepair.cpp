/*
 * Moves the repair from one phase to the next. A finished job ends in checkHasBeenFixed, which
 * goes by the current phase: if work is left, the freeze is lifted for another turn, otherwise the
 * next phase is prepared with its animations. The path runs from Hammering through Drilling,
 * Brushing, FittingWheels and Stoking to Boarding. The phase changes only after the animations in
 * between, because both currentTool and the check itself depend on it.
 */
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

#include "scenes/rides/PedalTrain.h"

#include <algorithm>

namespace fair {

using namespace pedaltrain;

namespace {

/// With twice the size, this brings the furnace to the middle of the screen.
constexpr Vec2 zoomShift{680, 380};

} // namespace

void SceneOdongOdong1_ReparasiKereta::checkHasBeenFixed()
{
    switch (phase) {
    case Hammering: checkCarriages(); break;
    // Drilling and brushing are not tested here, since drillChimney and wearScratches ask for the
    // check only when their whole job is done.
    case Drilling: changeTool(drill, brush, Brushing); break;
    case Brushing: changeTool(brush, nullptr, FittingWheels); break;
    case FittingWheels: checkWheels(); break;
    case Stoking: checkCoal(); break;
    default: break;
    }
}

Action SceneOdongOdong1_ReparasiKereta::thenCheck()
{
    return call([this] { checkHasBeenFixed(); });
}

void SceneOdongOdong1_ReparasiKereta::checkCarriages()
{
    if (trainParts[Carriage2].body->tag() == ToDo || trainParts[Carriage3].body->tag() == ToDo) {
        hammer->setTag(Ready);
        aniAlatIdle(hammer);
        unfreeze();
        return;
    }
    chimney->run(
        forever(scaleTo(0.2f, {1.3f, 0.8f}), scaleTo(0.2f, {0.7f, 1.2f}), elasticOut(scaleTo(0.75f, 1)), delay(1)));
    hintPointer->run(sequence(delay(0.25f), show()));
    changeTool(hammer, drill, Drilling);
}

void SceneOdongOdong1_ReparasiKereta::changeTool(Sprite* used, Sprite* next, Phase nextPhase)
{
    const Action shrink = spawn(moveBy(0.25f, {0, -50}), scaleTo(0.25f, 0.5f));
    used->run(used == hammer ? backOut(shrink) : sineOut(shrink));
    if (next)
        next->run(sequence(sineOut(spawn(moveBy(0.25f, {0, 50}), scaleTo(0.25f, 1))),
                           call([=, this] { aniAlatIdle(next); })));
    // Wheels can be fitted before their own phase begins. When no tool follows, the check
    // therefore runs at once under the new phase; if it waited for another wheel to be fitted and
    // none was missing, the repair would stop here.
    after(0.25f, [=, this] {
        phase = nextPhase;
        if (next)
            unfreeze();
        else
            checkHasBeenFixed();
    });
}

void SceneOdongOdong1_ReparasiKereta::checkWheels()
{
    if (std::ranges::any_of(wheelSlots, [](const Sprite* slot) { return slot->name() == wheelMissing; })) {
        unfreeze();
        return;
    }
    playEffect("sfx/cring5");
    sparkles.start(*this, {inLayout(20, 151), {984, 233}});

    const Action sink = spawn(fadeOut(0.25f), backIn(moveBy(0.25f, {0, -50})));
    hammer->run(sequence(delay(0.15f), sink));
    brush->run(sequence(delay(0.2f), sink));
    drill->run(sequence(delay(0.25f), sink));
    toolbox->run(sequence(delay(0.5f), spawn(backIn(moveBy(0.5f, {300, 0})), sequence(delay(0.35f), fadeOut(0.15f)))));

    after(1.5f, [this] { sparkles.stop(); });
    // The close-up is complete after 2.5 + 0.5 = 3 seconds. The coal follows at 3.25 and Stoking
    // at 4.25, and until then currentTool does not offer the shovel.
    zoomLayer->run(sequence(delay(2.5f), sineInOut(spawn(scaleTo(0.5f, 2), moveBy(0.5f, zoomShift)))));
    after(3.25f, [this] { bringInCoal(); });
    after(4.25f, [this] {
        phase = Stoking;
        checkHasBeenFixed();
    });
}

void SceneOdongOdong1_ReparasiKereta::bringInCoal()
{
    TolmiAudio::stop(narrationId);
    narrationState = CoalHintDue;
    // The slide by 300 takes the shovel from 1179 to 879, which is the home that putBack returns
    // it to.
    for (Sprite* thing : {shovel, coalBin})
        thing->run(sequence(slideIn({-300, 0}), scaleTo(0.1f, stretched), settle()));
    playEffect("sfx/pintu_buka");
    lid->run(swingLid(true));
}

void SceneOdongOdong1_ReparasiKereta::checkCoal()
{
    // The check that opens the phase takes a count too, so the fifth load is the one that finds none left.
    if (coalLoadsLeft > 0) {
        --coalLoadsLeft;
        shovel->setTag(Ready);
        unfreeze();
        return;
    }
    for (Sprite* thing : {shovel, coalBin})
        thing->run(spawn(sineIn(moveBy(0.25f, {300, 0})), fadeOut(0.25f)));
    lid->run(swingLid(false));
    // The lid needs 0.25 + 0.25 = 0.5 seconds to shut, so the wait of 0.65 lets it finish before
    // the view draws back. The negative zoomShift exactly undoes the earlier move.
    zoomLayer->run(sequence(delay(0.65f), sineOut(spawn(scaleTo(0.5f, 1), moveBy(0.5f, -zoomShift))),
                            call([this] { startEngine(); }), delay(1), call([this] {
                                phase = Boarding;
                                unfreeze();
                            })));
}

Action SceneOdongOdong1_ReparasiKereta::swingLid(bool open)
{
    // Edge-on, the lid changes to the picture of its other side, which hangs on the hinge by its other edge.
    const float lean = open ? -20 : 20;
    const auto turnOver = [=, this] {
        TolmiRes::initSprite(lid, pictures(open ? "KeretaTutupBuka" : "KeretaTutup"));
        lid->setAnchor({open ? 1 : 0, 0.5f});
        // The sign flips together with the picture, so that the slant seems to run on: opening
        // skews from 0 to -20, jumps to 20 and returns to 0.
        lid->setSkew({0, -lean});
        if (!open)
            playEffect("sfx/pintu_tutup");
    };
    return sequence(place(lidPosition), sineIn(spawn(scaleTo(0.25f, {0.1f, 1}), skewTo(0.25f, {0, lean}))),
                    call(turnOver), bounceOut(spawn(scaleTo(0.25f, 1), skewTo(0.25f, {0, 0}))));
}

void SceneOdongOdong1_ReparasiKereta::startEngine()
{
    playEffect("sfx/kereta_klakson");
    setSmoke(2, 5);
    GlobalVar::setAnchor(chimney, {0.5f, 0});
    const Action puff = sequence(scaleTo(0.2f, {1.1f, 0.8f}), settle());
    chimney->run(sequence(puff, delay(0.25f), puff));
    trainParts[Locomotive].body->run(tremble());
    for (int n = 0; n < std::ssize(passengers); ++n)
        after(randomBetween(0.4f, 1.15f), [=, this] { showPenumpang(n); });
}

void SceneOdongOdong1_ReparasiKereta::setSmoke(float puffRate, float smokeRate)
{
    for (ParticleSystem* puffs : smokePuffs)
        puffs->setRate(puffRate);
    chimneySmoke->setRate(smokeRate);
}

} // namespace fair
