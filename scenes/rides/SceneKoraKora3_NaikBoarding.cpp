/*
 * Brings the riders aboard one at a time. A rider walks up to the platform while the next waits at
 * the spot below; the child drags the one on the platform to a cart, and a drop elsewhere sends
 * the rider back up. `queueSlot` says which place is free, `currentCustomer` is the index of the
 * rider that touches act on, and `state` moves from OnPlatform through Dragged and JumpingIn to
 * Seated. Each landing in a seat ends in `checkPelanggan`, which moves the line up or starts the
 * refuelling. The callbacks hold references into `riders`, so that vector must not be resized
 * while they are pending.
 */
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Effects.h"
#include "scenes/rides/SceneKoraKora3_Naik.h"

namespace fair {

using namespace boarding;

namespace {

// The heights at which a rider's feet stand.
constexpr float groundY = 25;
constexpr float platformY = 215;

constexpr int rightCart = 1;

} // namespace

// Called for several riders in a row, it gives the first the platform and the second the waiting
// spot. Once both are taken, a further call assigns no place.
void SceneKoraKora3_Naik::showPelanggan(int i)
{
    startWalking(*riders[i].skeleton);
    if (queueSlot == PlatformFree) {
        queueSlot = PlatformTaken;
        currentCustomer = i;
        walkToPlatform(riders[i]);
    } else if (queueSlot == PlatformTaken) {
        queueSlot = SpotTaken;
        walkToWaitingSpot(*riders[i].skeleton);
    }
}

void SceneKoraKora3_Naik::walkToPlatform(PENUMPANG_DATA& rider)
{
    Skeleton& figure = *rider.skeleton;
    const float half = heightOf(figure) / 2;
    figure.setY(groundY + half);
    figure.setVisible(true);
    showShadow(figure, false);
    footstepId = playEffect("sfx/footstep", true);

    // The climb has three legs: along the ground, up to platform height in 1 s, then along the
    // platform in 0.75 s.
    const float seconds = distance(figure.position(), inLayout(160, groundY + half)) / walkingSpeed;
    const Action climb =
        sequence(moveTo(seconds, inLayout(180, groundY + half)), moveTo(1, inLayout(300, platformY + half)),
                 moveTo(0.75f, inLayout(425, platformY + half)));
    figure.run(sequence(climb, call([this, &rider] {
                            TolmiAudio::stop(footstepId);
                            playEffect(callingVoice(rider.chara));
                            greet(*rider.skeleton);
                        }),
                        delay(1), call([this, &rider] {
                            // Until this runs, a second after the greeting, the state is not
                            // OnPlatform and `pickUpRider` ignores the rider.
                            unfreeze();
                            rider.state = OnPlatform;
                        })));
}

void SceneKoraKora3_Naik::walkToWaitingSpot(Skeleton& figure)
{
    const Vec2 spot = inLayout(85, groundY + heightOf(figure) / 2);
    figure.setY(spot.y);
    figure.setVisible(true);
    // This loop has its own id because the other rider may be climbing at the same time, and
    // stopping one must not silence the other.
    footstepId2 = playEffect("sfx/footstep", true);

    // Timed as for a longer way, so that the next in line strolls.
    const float seconds = distance(figure.position(), inLayout(263, groundY)) / walkingSpeed;
    figure.run(sequence(moveTo(seconds, spot), call([this, &figure] {
                            TolmiAudio::stop(footstepId2);
                            standInLine(figure);
                        })));
}

void SceneKoraKora3_Naik::pickUpRider(Vec2 finger)
{
    PENUMPANG_DATA& rider = riders[currentCustomer];
    if (rider.state != OnPlatform || !rider.skeleton->boundingBox().contains(finger))
        return;
    // Stays frozen through the drag. The flag is cleared when the next rider is ready, when a
    // dropped rider is back, or later by the refuelling.
    onfreeze();
    playEffect("sfx/ciut3");
    playEffect(callingVoice(rider.chara));
    rider.state = Dragged;
    rider.skeleton->setZ(DraggedZ);
    rider.skeleton->setPosition(finger);
    dangle(*rider.skeleton);
}

void SceneKoraKora3_Naik::releaseRider(Vec2 finger)
{
    // A full cart is passed over as if the finger were outside it. With two seats, a count of 2
    // sends the rider to `dropToGround`.
    const auto withRoom = std::ranges::find_if(carts, [finger](const KERETA_DATA& cart) {
        return cart.count < std::ssize(cart.seatOffset) && cart.area->worldBox().contains(finger);
    });
    if (withRoom != carts.end())
        jumpIntoCart(riders[currentCustomer], static_cast<int>(withRoom - carts.begin()));
    else
        dropToGround(riders[currentCustomer], finger);
}

void SceneKoraKora3_Naik::jumpIntoCart(PENUMPANG_DATA& rider, int cart)
{
    playEffect("sfx/om_taruk_senang");
    playThenLoop(*attendant, "Senang");
    rider.cart = cart;
    // The seat is claimed before the jump begins: the first rider gets seat 0 and leaves the count
    // at 1, the second gets seat 1. `seatOf` needs both cart and seat, so they are set before it
    // is called.
    rider.seat = carts[cart].count++;
    rider.state = JumpingIn;

    // The rider jumps to a point 100 above the seat, changes depth there, and then sinks by 100.
    // SeatedZ + seat gives 2 or 3, both below ShipZ, so the body slides in behind the hull.
    const Vec2 overTheRim{0, 100};
    rider.skeleton->run(sequence(jumpTo(0.25f, seatOf(rider) + overTheRim, 30),
                                 call([&rider] { rider.skeleton->setZ(SeatedZ + rider.seat); }),
                                 moveBy(0.15f, -overTheRim), call([this, &rider] { sitDown(rider); }), delay(0.15f),
                                 call([this] { checkPelanggan(); })));
}

void SceneKoraKora3_Naik::sitDown(PENUMPANG_DATA& rider)
{
    Skeleton& figure = *rider.skeleton;
    // Negating flips whatever sign the scale has, so a second call for the same rider would turn
    // the figure back.
    if (rider.cart == rightCart)
        figure.setScaleX(-figure.scale().x);
    // Must be set before the `checkPelanggan` that follows 0.15 s later, or this rider would be
    // missing from the count.
    rider.state = Seated;
    playThenLoop(figure, "SenangSamping", "KeretaIdleSamping");
    playEffect(pleasedVoice(rider.chara));
    playEffect("sfx/cring2");
    playEffect("sfx/crash");
    starBurst(*background, figure.position(), figure.z());
}

void SceneKoraKora3_Naik::dropToGround(PENUMPANG_DATA& rider, Vec2 finger)
{
    Skeleton& figure = *rider.skeleton;
    const float half = heightOf(figure) / 2;
    rider.state = OnPlatform;
    // The fall takes longer from higher up: with a half height of 100 and the finger at 730, it is
    // 600 / 1200 = 0.5 s.
    const Action drop = moveTo(std::abs(finger.y - (half + 30)) / 1200, {finger.x, half + 10});
    // Runs while the figure is faded out, so the jump back to the platform is not seen.
    const Action reappear = call([&rider, &figure, half] {
        playEffect(callingVoice(rider.chara));
        greet(figure);
        figure.setPosition(inLayout(405, half + 210));
        figure.setZ(ShipZ);
    });
    figure.run(sequence(fall(figure, drop), hop(), delay(1), fadeOut(0.1f), reappear, fadeIn(0.1f),
                        call([this] { unfreeze(); })));
}

// Computed afresh from the cart's area, so the result follows the ship as it swings. The offset
// itself is added unrotated.
Vec2 SceneKoraKora3_Naik::seatOf(const PENUMPANG_DATA& rider) const
{
    const KERETA_DATA& cart = carts[rider.cart];
    return background->toLocal(cart.area->worldBox().centre()) + cart.seatOffset[rider.seat];
}

void SceneKoraKora3_Naik::checkPelanggan()
{
    if (seatedCount(riders) == riderCount)
        return warnOfEmptyTank();
    // Freed before `moveUp`, because `showPelanggan` reads the slot to decide who goes where.
    queueSlot = PlatformFree;
    moveUp(riders, [this](int i) { showPelanggan(i); });
}

} // namespace fair
