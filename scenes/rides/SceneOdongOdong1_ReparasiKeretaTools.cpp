/*
 * Handles the tool of the current phase from pick-up to result. takeTool accepts a tool tagged
 * Ready, tags it Held and gives it to heldTool; useTool then compares its working point with the
 * hit boxes and starts strike, drillChimney or wearScratches. releaseTool sends the tool home, or
 * tips the coal if the lump is over the furnace. A job takes the tool away from the finger, tags
 * it Done and ends in thenCheck, which decides what follows.
 */
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/rides/PedalTrain.h"

#include <algorithm>

namespace fair {

using namespace pedaltrain;

namespace {

constexpr float hitRate = 150;
/// The opacity that a scratch loses in each frame under the brush, and at which it counts as gone.
constexpr int wearPerFrame = 15;
// From 255 a scratch is down to 30 after 15 frames and to 15 after the sixteenth. That is under
// this limit, so it is gone before another step could take the opacity below 0.
constexpr int wornAway = 19;

} // namespace

// A phase has one tool at most. In the others the null result makes takeTool ignore the touch.
Sprite* SceneOdongOdong1_ReparasiKereta::currentTool() const
{
    switch (phase) {
    case Hammering: return hammer;
    case Drilling: return drill;
    case Brushing: return brush;
    case Stoking: return shovel;
    default: return nullptr;
    }
}

void SceneOdongOdong1_ReparasiKereta::aniAlatIdle(Sprite* tool)
{
    tool->run(forever(rotateTo(0.2f, 10), rotateTo(0.2f, -10), elasticOut(rotateTo(0.75f, 0)), delay(1.5f)));
}

void SceneOdongOdong1_ReparasiKereta::takeTool(Vec2 finger)
{
    Sprite* tool = currentTool();
    if (!tool || tool->tag() != Ready || !tool->boundingBox().contains(finger))
        return;
    onfreeze();
    playEffect("sfx/ciut3");
    tool->setTag(Held);
    tool->setZ(carriedZ);
    tool->stopAllActions();
    springFrom(*tool, stretched, 0.15f);

    if (tool == shovel) {
        narrationState = ShovelTaken;
        heldTool.grab(shovel, finger);
        shovel->run(rotateTo(0.15f, 105));
        return;
    }
    // Hammer, drill and brush all set this state; only the shovel has one of its own.
    narrationState = HammerTaken;
    // The idle rocking may have been cut off at any angle up to 10 degrees to either side.
    tool->setRotation(0);
    heldTool.pull(tool, backOut(moveTo(0.15f, finger)));
    if (tool == brush)
        brush->run(sineOut(rotateTo(0.15f, -145)));
}

void SceneOdongOdong1_ReparasiKereta::releaseTool()
{
    // Null when a job has already taken the tool away, so lifting the finger afterwards changes
    // nothing.
    if (!heldTool.letGo())
        return;
    Sprite* tool = currentTool();
    onfreeze();
    if (tool == shovel && furnaceArea->boundingBox().contains(shovelCoal->worldPosition())) {
        tipCoal();
        return;
    }
    // After a quick tap the tool is still turning and stretching from the pick-up.
    tool->stopAllActions();
    tool->setTag(Ready);
    const auto rest = [=, this] {
        if (tool == shovel)
            coalBin->run(bump(stretched));
        else
            aniAlatIdle(tool);
    };
    // putBack ends with the tool still stretched; settle follows to undo that before the freeze is
    // lifted.
    tool->run(sequence(putBack(tool), call(rest), settle(), call([this] { unfreeze(); })));
}

Action SceneOdongOdong1_ReparasiKereta::putBack(Sprite* tool)
{
    const int rackX = tool == hammer ? 913 : tool == brush ? 843 : 783;
    const Vec2 home = tool == shovel ? inLayout(879, 253) : fromRight(rackX, 108);
    const float angle = tool == shovel ? shovelRestAngle : 0;
    // The lower z is set only on landing, so that the tool stays in front while it flies home.
    return sequence(spawn(scaleTo(0.5f, stretched), rotateTo(0.5f, angle), jumpTo(0.5f, home, 100)),
                    call([tool] { tool->setZ(restingZ); }));
}

void SceneOdongOdong1_ReparasiKereta::useTool()
{
    // These areas are brought up to date before any test, since the brush moves and turns with the
    // finger and the furnace shifts with the zoom. releaseTool reads furnaceArea as it was left
    // here.
    brushArea->setPosition(screenPoint(brush, bristles));
    brushArea->setRotation(brush->rotation());
    furnaceArea->setPosition(screenPoint(zoomLayer, furnaceMouth));

    if (hammer->tag() == Held) {
        const auto reaches = [this](TrainPart part, const Node* area) {
            return trainParts[part].body->tag() == ToDo &&
                   area->boundingBox().contains(screenPoint(hammer, hammerHead));
        };
        if (reaches(Carriage2, carriage2Area))
            strike(trainParts[Carriage2].body, {150, 150}, 40, 0.15f);
        else if (reaches(Carriage3, carriage3Area))
            strike(trainParts[Carriage3].body, {100, 120}, 30, 0);
    } else if (drill->tag() == Held && chimneyArea->boundingBox().contains(screenPoint(drill, drillTip))) {
        drillChimney();
    } else if (brush->tag() == Held) {
        wearScratches();
    }
}

void SceneOdongOdong1_ReparasiKereta::strike(Sprite* carriage, Vec2 hammerOffset, float rise, float hammerRest)
{
    onfreeze();
    heldTool.letGo()->setTag(Done);
    carriage->setTag(Handled);

    const auto sparks = [this] {
        hitParticles->setPosition(screenPoint(hammer, hammerHead));
        hitParticles->setRate(hitRate);
    };
    const Action blow = sequence(sineIn(bounceOut(rotateTo(0.25f, -75))), PlayEffect("sfx/palu"), call(sparks),
                                 delay(0.1f), call([this] { hitParticles->setRate(0); }), rotateTo(0.15f, 10));
    hammer->stopAllActions();
    hammer->run(sequence(moveTo(0.25f, carriage->position() + hammerOffset), repeat(4, blow), delay(hammerRest),
                         putBack(hammer)));
    standUp(carriage, rise);
}

void SceneOdongOdong1_ReparasiKereta::standUp(Sprite* carriage, float rise)
{
    // Carriage and dust run the same leap, so the cloud stays with the carriage all the way.
    const Action leap = jumpBy(1, {0, rise}, 200);
    const auto raiseDust = [=, this] {
        ParticleSystem* dust = ParticleSystem::flower({.rate = 300,
                                                       .duration = 1,
                                                       .spread = carriage->size().centre(),
                                                       .life = {0.5, 0.5},
                                                       .gravity = {0, -100},
                                                       .removeWhenFinished = true});
        add(dust, {.at = carriage->position(), .z = 1})->run(leap);
    };
    // The hammer arrives after 0.25 seconds and needs 0.5 for each of four blows, so the last one
    // lands at 2.0 and the carriage starts just after it, at 2.15. The hammer is home by 2.9 at
    // the latest, while the carriage moves until 3.4 or later. The check therefore hangs on this
    // sequence: it may set the hammer rocking again.
    carriage->run(sequence(delay(2.15f), scaleTo(0.15f, {1.1f, 0.9f}), PlayEffect("sfx/cring5"), call(raiseDust),
                           spawn(leap, rotateTo(1, 0), settle(0.5f)), PlayEffect("sfx/toing1"),
                           scaleTo(0.1f, {1.2f, 0.95f}), settle(), thenCheck()));
}

void SceneOdongOdong1_ReparasiKereta::drillChimney()
{
    onfreeze();
    hintPointer->stopAllActions();
    hintPointer->setVisible(false);
    heldTool.letGo()->setTag(Done);
    chimney->setTag(Handled);
    // Ends the endless squashing that checkCarriages started. It can stop at any size, so the
    // scale is then brought back to 1.
    chimney->stopAllActions();
    chimney->run(scaleTo(0.25f, 1));

    const auto sparks = [this] {
        hitParticles->setPosition(screenPoint(drill, drillTip));
        hitParticles->setRotation(randomBetween(60, 70));
        hitParticles->configure({.rate = hitRate, .spread = {5, 0}});
    };
    const Action wobble =
        sequence(moveBy(0.1f, {-3, 0}), call(sparks), moveBy(0.1f, {3, 0}), call([this] { hitParticles->setRate(0); }));
    // The chimney is straightened while the drill is still there, because the star burst is placed
    // at the drill's tip.
    drill->run(sequence(moveTo(0.25f, chimneyArea->boundingBox().centre() + Vec2{160, -70}), PlayEffect("sfx/bor_unik"),
                        repeat(10, wobble), call([this] { straightenChimney(); }), putBack(drill), thenCheck()));
}

void SceneOdongOdong1_ReparasiKereta::straightenChimney()
{
    playEffect("sfx/cring1");
    playEffect("sfx/toing1");
    plainStarBurst(
        *this, screenPoint(drill, drillTip), 3,
        {.spread = {10, 0}, .life = {0.25, 0.25}, .speed = {150, 100}, .colour = colours::white, .alphaVariance = 1});
    TolmiRes::initSprite(chimney, pictures("KeretaCerobongLurus"));
    chimney->run(backOut(moveBy(0.15f, {0, 10})));
}

void SceneOdongOdong1_ReparasiKereta::wearScratches()
{
    const auto boxOf = [](const Sprite* scratch) { return Rect::around(scratch->worldPosition(), scratch->size()); };
    const auto isLeft = [](const Sprite* scratch) { return scratch->tag() == ToDo; };
    const auto isBrushed = [&](const Sprite* scratch) {
        return isLeft(scratch) && boxOf(scratch).intersects(brushArea->boundingBox());
    };

    for (const RANGKAIAN_DATA& part : trainParts) {
        // One scratch of a part at a time, so that they go one after the other.
        const auto brushed = std::ranges::find_if(part.scratches, isBrushed);
        if (brushed == part.scratches.end())
            continue;
        Sprite* scratch = *brushed;
        scratch->setOpacity(scratch->opacity() - wearPerFrame);
        if (scratch->opacity() <= wornAway) {
            scratch->setTag(Handled);
            // The last step leaves 15, which would still show faintly.
            scratch->setOpacity(0);
            playEffect("sfx/cring4");
            starBurst(*zoomLayer, boxOf(scratch).origin(), 100, {.life = {0.25, 0.25}});
        }
    }
    if (std::ranges::any_of(trainParts, [&](const auto& part) { return std::ranges::any_of(part.scratches, isLeft); }))
        return;
    heldTool.letGo()->setTag(Done);
    brush->stopAllActions();
    brush->run(sequence(putBack(brush), thenCheck()));
}

void SceneOdongOdong1_ReparasiKereta::tipCoal()
{
    const auto throwLump = [this] {
        playEffect("sfx/broken");
        // After 0.25 seconds the lump has faded out. It then slips back to its place on the shovel
        // at full size, still unseen, and waits for scoopLump to fade it in as the next load.
        shovelCoal->run(
            sequence(spawn(sineIn(moveBy(0.25f, {50, 0})), scaleTo(0.25f, 0.5f), sequence(delay(0.15f), fadeOut(0.1f))),
                     spawn(moveBy(0.01f, {-50, 0}), scaleTo(0.01f, 1))));
    };
    const auto scoopLump = [this] {
        playEffect("sfx/susruk");
        shovelCoal->run(fadeIn(0.1f));
        coalBin->run(bump({1.1f, 0.9f}));
    };
    // Stays Done until checkCoal makes it Ready again, so no second load can begin in the
    // meantime.
    shovel->setTag(Done);
    // The dip by -50, -30 and the rise by 50, 30 cancel out, so the shovel ends at its home
    // however many loads there are.
    shovel->run(sequence(moveTo(0.25f, inLayout(539, 489)), call(throwLump), delay(0.5f), putBack(shovel),
                         moveBy(0.15f, {-50, -30}), call(scoopLump), delay(0.1f), moveBy(0.15f, {50, 30}),
                         thenCheck()));
}

} // namespace fair
