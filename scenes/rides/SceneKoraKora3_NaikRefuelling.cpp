/*
 * Runs the refuelling between boarding and riding. An empty-tank warning flashes while the
 * attendant walks over, then a dialog brings in a jerrycan and an enlarged machine. The jerrycan's
 * tag guards the steps: Ready can be picked up, Held is in the hand, Done has been poured. Pouring
 * fills the bars and closes the dialog, after which `showController` takes over. Parallel actions
 * are matched by their durations alone, so a changed delay usually needs its partners changed too.
 */
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/rides/SceneKoraKora3_Naik.h"

namespace fair {
namespace {

// The two places differ only in height, so the machine rises and sinks by 300.
constexpr Vec2 machineAway{121, -210};
constexpr Vec2 machineShown{121, 90};
// These two keep their distance from the right edge.
constexpr Vec2 jerrycanAway{1258, 197};
constexpr Vec2 jerrycanShown{758, 197};

// Also turns the jerrycan upright, undoing the tilt from `pickUpJerrycan`.
Action backToItsPlace()
{
    return sineOut(spawn(moveTo(0.5f, fromRight(jerrycanShown)), rotateTo(0.5f, 0)));
}

} // namespace

void SceneKoraKora3_Naik::buildFuelDialog()
{
    dimming = add(make<ColourLayer>(colours::clear), {.z = 6, .visible = false});
    jerrycan =
        dimming->add(pictures.sprite("Dirijen"), {.at = fromRight(jerrycanAway), .visible = false, .tag = Ready});
    // Built as a child of the dimming, like the jerrycan, so the layer must exist first and hiding
    // it hides both.
    machines[InDialog] = buildMachine(*dimming, inLayout(machineAway), 1.5f);
}

void SceneKoraKora3_Naik::warnOfEmptyTank()
{
    onfreeze();
    ProgressTimer& bar = *machines[OnStage].fuelBar;
    const Action flash = sequence(spawn(tintTo(0.25f, {255, 0, 0}), scaleTo(0.25f, 1.5f)), PlayEffect("sfx/button"),
                                  spawn(tintTo(0.25f, colours::white), scaleTo(0.25f, 1)));
    // The label waits 2 s and flashes four times for 0.5 s, so it goes at 4 s, just as the
    // attendant's 2 s walk and 2 s pause end and the dialog opens.
    bar.add(pictures.sprite("BarBensinKosong"), {.at = bar.size().centre(), .visible = false})
        ->run(sequence(delay(2), show(), repeat(4, flash), removeSelf()));

    footstepId2 = playEffect("sfx/footstep", true);
    attendant->setTimeScale(3);
    attendant->restart("Jalan", Loop::Forever);
    const Action arrive = call([this] {
        TolmiAudio::stop(footstepId2);
        playEffect("sfx/om_taruk_senang");
        attendant->setTimeScale(1);
        attendant->restart("Idle", Loop::Forever);
    });
    attendant->run(
        sequence(moveTo(2, inLayout(662, attendant->y())), arrive, delay(2), call([this] { showBBMDialog(true); })));
}

void SceneKoraKora3_Naik::showBBMDialog(bool open)
{
    if (open)
        bringJerrycan();
    else
        celebrateFullTank();
}

void SceneKoraKora3_Naik::bringJerrycan()
{
    phase = Refuelling;
    playEffect("sfx/ui_dialog");
    playEffect("sfx/narasi_kora_kora4");
    dimming->run(sequence(show(), fadeTo(0.25f, 200)));
    // Input returns after 0.35 + 0.5 = 0.85 s, when the machine, in place at 0.75 s, has also
    // stopped moving.
    jerrycan->run(sequence(delay(0.35f), show(), backToItsPlace(), call([this] { unfreeze(); })));
    machines[InDialog].base->run(sequence(delay(0.25f), sineOut(moveTo(0.5f, inLayout(machineShown)))));
}

void SceneKoraKora3_Naik::pickUpJerrycan(Vec2 finger)
{
    if (jerrycan->tag() != Ready || !jerrycan->boundingBox().contains(finger))
        return;
    onfreeze();
    playEffect("sfx/bubble");
    jerrycan->setTag(Held);
    jerrycan->setPosition(finger);
    jerrycan->run(rotateTo(0.15f, -15));
}

void SceneKoraKora3_Naik::releaseJerrycan()
{
    playEffect("sfx/ciut2");
    jerrycan->setTag(Ready);
    // Ends a tilt that may still be running, which would otherwise compete with the turn back to
    // 0.
    jerrycan->stopAllActions();
    jerrycan->run(sequence(backToItsPlace(), call([this] { unfreeze(); })));
}

void SceneKoraKora3_Naik::pour()
{
    // Done is not reset here, so `pickUpJerrycan` refuses the jerrycan from now on and the tank is
    // filled once.
    jerrycan->setTag(Done);
    const Action glug =
        sequence(delay(0.5f), scaleTo(0.25f, {1.05f, 0.95f}), PlayEffect("sfx/bubble"), backOut(scaleTo(0.25f, 1)));
    jerrycan->run(sequence(sineOut(moveTo(0.25f, inLayout(546, 164))), PlayEffect("sfx/bubble_pop"),
                           PlayEffect("sfx/cring2"), PlayEffect("sfx/water_tuang"), repeat(3, glug), backToItsPlace(),
                           call([this] { showBBMDialog(false); })));
    // Each copy of the machine is filled, so the one on stage and the one with the lever agree
    // with the dialog. The bars are full at 3.25 s, when the third glug ends: 0.25 + 3 × 1 s.
    for (const MESIN_DATA& machine : machines)
        machine.fuelBar->run(sequence(delay(0.25f), progressTo(3, 100)));
}

void SceneKoraKora3_Naik::celebrateFullTank()
{
    playEffect("sfx/cheers");
    playEffect("sfx/cring6");
    sparkles.start(*this, Sparkles::everywhere());
    // The dimming is hidden at 3 s, after the machine (2.75 s) and the jerrycan (2.85 s) have slid
    // out, so neither vanishes halfway.
    dimming->run(sequence(delay(2), call([this] { sparkles.stop(); }), delay(0.75f), fadeOut(0.25f), hide(),
                          call([this] { showController(); })));
    jerrycan->run(sequence(delay(2.35f), sineIn(moveTo(0.5f, fromRight(jerrycanAway))), hide()));
    machines[InDialog].base->run(sequence(delay(2.25f), sineIn(moveTo(0.5f, inLayout(machineAway)))));
}

} // namespace fair
