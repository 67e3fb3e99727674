/*
 * Brings the loose wheels back to the train by dragging. takeWheel keeps the index of the chosen
 * wheel in draggedWheel; dropWheel clears it and either fits the wheel to a bare axle or sends it
 * back to its spot. The names of the sprites carry the state: a loose wheel can be taken only as
 * wheelLying, and a slot accepts one only as wheelMissing.
 */
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/rides/PedalTrain.h"

#include <algorithm>
#include <utility>

namespace fair {

using namespace pedaltrain;

void SceneOdongOdong1_ReparasiKereta::takeWheel(Vec2 finger)
{
    const auto found = std::ranges::find_if(looseWheels, [finger](const Sprite* wheel) {
        return wheel->name() == wheelLying && Rect::around(wheel->position(), {100, 100}).contains(finger);
    });
    if (found == looseWheels.end())
        return;
    Sprite* wheel = *found;
    draggedWheel = static_cast<int>(found - looseWheels.begin());
    touchOffset = wheel->position() - finger;

    playEffect("sfx/ciut3");
    TolmiRes::initSprite(wheel, wheelPicture(wheel->tag()));
    wheel->stopAllActions();
    wheel->setOpacity(255);
    wheel->setName(wheelCarried);
    wheel->setZ(carriedZ);
    springFrom(*wheel, stretched, 0.15f);
}

void SceneOdongOdong1_ReparasiKereta::dropWheel()
{
    onfreeze();
    // A wheel must be in hand when this is called, since the index is used as it is.
    const int index = std::exchange(draggedWheel, none);
    Sprite* wheel = looseWheels[index];
    if (Sprite* slot = slotFor(*wheel))
        fitWheel(wheel, slot);
    else
        returnWheel(wheel, looseWheelSpots[index]);
}

// Only axles of the train part in the wheel's tag count, but any bare one among them will do, not
// just the one the wheel was lost from.
Sprite* SceneOdongOdong1_ReparasiKereta::slotFor(const Sprite& wheel) const
{
    // The first axle under the wheel decides, whether it is bare or not.
    for (Sprite* slot : trainParts[wheel.tag()].wheels)
        if (wheel.boundingBox().contains(slot->worldPosition()))
            return slot->name() == wheelMissing ? slot : nullptr;
    return nullptr;
}

void SceneOdongOdong1_ReparasiKereta::fitWheel(Sprite* wheel, Sprite* slot)
{
    playEffect("sfx/bubble_pop");
    playEffect("sfx/cring2");
    slot->setVisible(false);
    slot->setName(wheelOn);

    const auto snapIn = [=, this] {
        TolmiRes::initSprite(slot, wheelPicture(wheel->tag()));
        // The slot was blinking as a hint. If the fades went on, they would keep changing the
        // opacity of the fitted wheel.
        slot->stopAllActions();
        slot->setOpacity(255);
        slot->setVisible(true);
        plainStarBurst(*this, wheel->position(), 3,
                       {.duration = 0.25f,
                        .life = {0.75, 0.75},
                        .speed = {150, 100},
                        .colour = colours::white,
                        .alphaVariance = 1});
    };
    // A wheel may be fitted in an earlier phase. The check would then act on that phase, in
    // Brushing for instance by putting the brush away with scratches left, so only the freeze is
    // lifted.
    const auto carryOn = [this] {
        if (phase == FittingWheels)
            checkHasBeenFixed();
        else
            unfreeze();
    };
    wheel->run(
        sequence(backOut(moveTo(0.25f, slot->worldPosition())), call(snapIn), hide(), delay(0.15f), call(carryOn)));
}

void SceneOdongOdong1_ReparasiKereta::returnWheel(Sprite* wheel, Vec2 spot)
{
    playEffect("sfx/ciut2");
    wheel->setName(wheelLying);
    wheel->run(glimmer());

    const auto lieDown = [wheel] {
        wheel->setZ(restingZ);
        TolmiRes::initSprite(wheel, lyingWheelPicture(wheel->tag()));
    };
    wheel->run(sequence(spawn(jumpTo(0.5f, spot, 50), scaleTo(0.5f, stretched)), call(lieDown), settle(),
                        call([this] { unfreeze(); })));
}

} // namespace fair
