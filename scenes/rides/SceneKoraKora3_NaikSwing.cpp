/*
 * Turns the child's lever into the swinging of the ship. `steerLever` stores an `amplitude`, and
 * `swingWithRiders` starts a new swing whenever the last has ended and keeps the riders in their
 * seats. Each swing may creak and frighten on its way, and its end picks a spoken hint. The first
 * valid pull on the lever starts the clock, whose end sets the result phase.
 */
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Motions.h"
#include "scenes/rides/SceneKoraKora3_Naik.h"

namespace fair {
namespace {

/// The lever answers only above this line, which lies just over its pivot.
constexpr float leverReach = 135;

// Amplitudes, in degrees.
constexpr float gentle = 5;
constexpr float wild = 20;
// Above `wild`, so a swing strong enough to frighten is also strong enough to creak.
constexpr float frightening = 30;

} // namespace

void SceneKoraKora3_Naik::showController()
{
    Convention::startTheme(3);
    playEffect("sfx/ciut1");
    playEffect("sfx/narasi_kora_kora5");
    playEffect("sfx/om_taruk_senang");
    attendant->play("Senang", Loop::Once, 1);

    const Action lookUp = sineInOut(moveBy(1.5f, {0, -225}));
    background->run(sequence(lookUp, call([this] { unfreeze(); }), delay(0.15f), call([this] { phase = Riding; })));
    machines[Controller].base->run(sequence(delay(1), sineOut(moveTo(0.5f, fromRight(894, 88)))));
    arrow->after(1.5f, [this] {
        arrow->setVisible(true);
        arrow->run(forever(blink(1, 2)));
    });

    add(ParticleSystem::snow({.life = {3, 3}, .gravity = {0, -100}, .removeWhenFinished = true}));
    ParticleSystem* sunshine = ParticleSystem::flower({.spread = {50, 20}, .life = {1.5, 1.5}, .gravity = {0, -100}});
    // The particles are not on the background layer, so they run the same move to stay with the
    // sun.
    add(sunshine, {.at = sun->position(), .z = 3})->run(lookUp);
}

bool SceneKoraKora3_Naik::steerLever(Vec2 finger)
{
    if (finger.y <= leverReach)
        return false;
    // The tag changes at once in `startTimer`, so pulls made while the timer is still popping in
    // don't start it again.
    if (timer->tag() == Ready)
        startTimer();

    const MESIN_DATA& machine = machines[Controller];
    const Vec2 pull = finger - machine.lever->worldPosition();
    // The factor 58 turns radians into roughly degrees. Straight up gives -90 and an amplitude of
    // 18; a pull of (100, 100) gives about -44 and 9, and (-100, 100) about -136 and 27. Amplitude
    // thus grows from right to left, up to about 36. The height test above keeps `pull.y`
    // positive, so there is no division by zero.
    const float angle = std::atan(pull.x / pull.y) * 58 - 90;
    machine.lever->setRotation(angle);
    machine.needle->setRotation(angle);
    amplitude = std::abs(angle / 5);
    return true;
}

void SceneKoraKora3_Naik::startTimer()
{
    arrow->stopAllActions();
    arrow->setVisible(false);
    const auto endRide = [this] {
        exitTarget = rideOver;
        phase = Result;
        Convention::showResult(*this, 5);
    };
    timer->setTag(Held);
    timer->run(sequence(popIn(), call([this, endRide] { timer->start(endRide); })));
}

void SceneKoraKora3_Naik::swingWithRiders()
{
    // The side comes from where the ship now hangs: at 0 or below it swings to +1, otherwise to
    // -1, so swings alternate.
    if (!swinging)
        aniKora(ship->rotation() <= 0 ? 1 : -1);
    // The ship's actions don't move the riders, so rotation and seat are copied to them on each
    // call.
    for (const PENUMPANG_DATA& rider : riders) {
        rider.skeleton->setRotation(ship->rotation());
        rider.skeleton->setPosition(seatOf(rider));
    }
}

// The target angle is fixed when the swing starts, so moving the lever changes the next one. The
// thrills come at 0.15 s and 0.3 s and read the amplitude of that moment.
void SceneKoraKora3_Naik::aniKora(int direction)
{
    swinging = true;
    const Action thrills =
        sequence(delay(0.15f), call([this] { creak(); }), delay(0.15f), call([this] { frighten(); }));
    ship->run(sequence(spawn(sineInOut(rotateTo(0.6f, direction * amplitude)), thrills), call([this] { endSwing(); })));
}

bool SceneKoraKora3_Naik::hasTimeLeft() const
{
    return timer->percentage() > 5;
}

void SceneKoraKora3_Naik::creak()
{
    if (!hasTimeLeft() || amplitude <= wild || shaking)
        return;
    shaking = true;
    TolmiAudio::stop(creakSoundId);
    creakSoundId = playEffect("sfx/denyit");
    // The two moves cancel out, so repeating them leaves everything where it was.
    const Action jolt = sequence(moveBy(0.05f, {5, 0}), moveBy(0.05f, {-5, 0}));
    ship->run(repeat(3, jolt));
    pole->run(repeat(2, jolt));
    sun->run(sequence(repeat(2, jolt), delay(0.05f), call([this] { shaking = false; })));
}

void SceneKoraKora3_Naik::frighten()
{
    if (!hasTimeLeft() || amplitude <= frightening)
        return;
    for (PENUMPANG_DATA& rider : riders) {
        // Each calm rider has a one in three chance per swing, and none is frightened again within
        // a second.
        if (rider.scared || randomInt(1, 3) != 3)
            continue;
        rider.scared = true;
        rider.skeleton->queue("KeretaTakutSamping", Loop::Once, 1);
        playEffect(pleasedVoice(rider.chara));
        after(1, [&rider] { rider.scared = false; });
    }
}

void SceneKoraKora3_Naik::endSwing()
{
    swinging = false;
    if (!hasTimeLeft())
        return;
    // Amplitudes from 5 to 20, both included, bring no hint.
    if (amplitude < gentle)
        hint.offer(*this, "sfx/narasi_kora_kora7");
    else if (amplitude > wild)
        hint.offer(*this, "sfx/narasi_kora_kora6");
    else
        hint.rest(*this);
}

} // namespace fair
