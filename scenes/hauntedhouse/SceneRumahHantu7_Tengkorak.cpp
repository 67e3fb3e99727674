/*
 * One of three body parts is built as a figure with five outlines, and its bones wait on a panel
 * below. A bone and its outline share an index, and the bone's tag tells where it is in its round:
 * picked up, then either placed or sent jumping back. Taking a bone freezes the board, and the end
 * of the placing or returning animation frees it again, so one bone is in play at a time. When all
 * five tags read Placed, checkStage calls win instead of unfreezing.
 */
#include "scenes/hauntedhouse/SceneRumahHantu7_Tengkorak.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/PictureFolder.h"

#include <algorithm>

namespace fair {
namespace {

using BonePuzzle = SceneRumahHantu7_Tengkorak;

constexpr PictureFolder pictures{"SceneRumahHantu7_Tengkorak"};

// A row is chosen by `stage`, so the order of the rows is fixed by the stage numbers. The name is
// built into the picture names, and outline i belongs to the bone with letter 'A' + i.
struct BodyPart {
    const char* name;
    Vec2 figure;
    Vec2 outlines[5];
};
constexpr BodyPart bodyParts[] = {
    {"Kaki", {708, 463}, {{598, 480}, {532, 389}, {517, 297}, {515, 219}, {575, 205}}},
    {"Tangan", {763, 384}, {{663, 506}, {596, 422}, {468, 364}, {497, 340}, {391, 244}}},
    {"Dada", {512, 385}, {{397, 462}, {560, 506}, {485, 402}, {445, 314}, {606, 370}}},
};
// These two pick out a single bone, B of the row "Tangan", whose picture placeBone nudges after it
// has landed.
constexpr int arms = 1;
constexpr int elbow = 1;

/// How far the panel and its bones rise from below the screen.
constexpr Vec2 panelRise{0, 160};
constexpr float scaleOnPanel = 0.5f;
constexpr int zOnPanel = 2;

Vec2 slotPosition(int index)
{
    // The five slots lie 170 apart around the middle of the layout: 172, 342, 512, 682 and 852.
    return inLayout(172 + 170 * index, 62);
}

/// A thin bone is as easy to take as a fat one.
bool isWithinReach(const Sprite& bone, Vec2 finger)
{
    // Measured in the bone's own space, so at the panel scale of 0.5 the square covers 100 units
    // on the screen. That is less than the 170 between slots, so neighbours do not compete for a
    // finger.
    return Rect::around(bone.size().centre(), {200, 200}).contains(bone.toLocal(finger));
}

} // namespace

Scene* BonePuzzle::scene()
{
    return Convention::sceneOf(make<BonePuzzle>());
}

BonePuzzle::SceneRumahHantu7_Tengkorak() : stage(randomInt(0, 2))
{
    Convention::announce("SceneRumahHantu7_Tengkorak", Banner::Shown);
    pictures.addTo(*this, "BGSceneTengkorak", {512, 384});
    buildPuzzle();
    tengkorak = add(TolmiRes::createSkeletonByDataName("Tengkorak"), {.at = inLayout(512, 624), .z = 5, .opacity = 0});
    Convention::addBackButton(*this, 0);
    dragTrail = add(makeDragTrail(), 1);
    playOpening();
}

void BonePuzzle::buildPuzzle()
{
    const BodyPart& part = bodyParts[stage];
    partPicture = add(pictures.sprite(format("Tengkorak%s", part.name)), {.at = inLayout(part.figure), .opacity = 0});
    panelTulang = pictures.addTo(*this, "PanelTulang", {512, -81}, 1);
    for (int i = 0; i < boneCount; ++i) {
        // Starts one panelRise below its slot; updateStage lifts it by the same amount, and
        // returnBone later relies on the slot itself.
        listTulang[i] = add(pictures.sprite(format("Tulang%s%c", part.name, 'A' + i)),
                            {.at = slotPosition(i) - panelRise, .z = zOnPanel, .scale = scaleOnPanel, .tag = OnPanel});
        listPuzzle[i] = add(pictures.sprite(format("Puzzle%s%c", part.name, 'A' + i)),
                            {.at = inLayout(part.outlines[i]), .z = 1, .opacity = 0});
    }
}

void BonePuzzle::playOpening()
{
    Challenge::open(*this, 1, "sfx/narasi_rumah_hantu8");
    // This also unfreezes the board half a second later; afterOpening only plays sounds.
    updateStage();
}

void BonePuzzle::afterOpening()
{
    run(sequence(PlayEffect("sfx/hantu_tengkorak2"), delay(4.75f), PlayEffect("sfx/narasi_rumah_hantu8_add")));
}

void BonePuzzle::updateStage()
{
    playEffect("sfx/ui_dialog");
    const Action rise = sineOut(moveBy(0.25f, panelRise));
    panelTulang->run(rise);
    partPicture->run(fadeIn(0.25f));
    for (int i = 0; i < boneCount; ++i) {
        // The bones rise one after another. The last starts at 0.2 seconds and arrives at 0.45,
        // just before the board is unfrozen at 0.5, so no bone can be taken while it still rises.
        listTulang[i]->run(sequence(delay(0.05f * i), rise));
        listPuzzle[i]->run(fadeIn(0.25f));
    }
    after(0.5f, [this] { unfreeze(); });
}

bool BonePuzzle::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    const auto bone = std::ranges::find_if(
        listTulang, [&](const Sprite* each) { return each->tag() == OnPanel && isWithinReach(*each, touch.location); });
    if (bone != listTulang.end())
        pickUp(static_cast<int>(bone - listTulang.begin()), touch.location);
    // A touch that hits no bone is accepted too; dragIndex then stays noBone, and the other touch
    // methods ignore it.
    return true;
}

void BonePuzzle::pickUp(int index, Vec2 finger)
{
    dragIndex = index;
    // Keeps a second finger from taking another bone, which would overwrite dragIndex.
    onfreeze();
    playEffect("sfx/bubble");
    Sprite* bone = listTulang[index];
    bone->setZ(5);
    bone->setTag(InHand);
    bone->run(backOut(scaleTo(0.15f, 1)));
    // Kept apart from the scaling, so that touchMoved can stop the glide and follow the finger
    // while the bone goes on growing.
    glide = bone->run(backOut(moveTo(0.15f, finger)));
    dragTrail->setPosition(finger);
    dragTrail->setRate(300);
}

void BonePuzzle::touchMoved(const Touch& touch)
{
    if (dragIndex == noBone)
        return;
    listTulang[dragIndex]->stop(glide);
    listTulang[dragIndex]->setPosition(touch.location);
    dragTrail->setPosition(touch.location);
}

void BonePuzzle::touchEnded(const Touch& touch)
{
    if (dragIndex == noBone)
        return;
    // Cleared first, so that later moves no longer reach this bone while its animation runs.
    const int index = std::exchange(dragIndex, noBone);
    listTulang[index]->stop(glide);
    dragTrail->setRate(0);
    // The finger decides, not the bone, which may still be on its way to the finger after a quick
    // tap. Only the bone's own outline counts.
    if (listPuzzle[index]->boundingBox().contains(touch.location))
        placeBone(index);
    else
        returnBone(index);
}

void BonePuzzle::placeBone(int index)
{
    Sprite* bone = listTulang[index];
    Sprite* outline = listPuzzle[index];
    ParticleSystem* sparks = ParticleSystem::fireworks({.duration = 0.25f,
                                                        .spread = {20, 2},
                                                        .life = {0.5, 0.5},
                                                        .speed = {50, 60},
                                                        .colour = colours::white,
                                                        .additive = true,
                                                        .removeWhenFinished = true});
    add(sparks, {.at = outline->position(), .scale = 0})->run(sequence(delay(0.15f), scaleTo(0.15f, 2)));

    // The outline takes over the bone's picture while the bone lies on it. The bone itself can
    // then swell and fade as a flash, and the filled outline remains.
    const Action fillOutline = call([this, bone, outline, index] {
        outline->setPicture(bone->picture());
        if (stage == arms && index == elbow)
            outline->shift({1, -2});
    });
    // Set before the animation, because checkStage counts the tags at its end.
    bone->setTag(Placed);
    bone->run(sequence(moveTo(0.25f, outline->position()), PlayEffect("sfx/ramuan_buff"), PlayEffect("sfx/cring1"),
                       fillOutline, spawn(scaleTo(0.25f, 1.5f), fadeOut(0.25f)), hide(),
                       call([this] { checkStage(); })));
}

void BonePuzzle::returnBone(int index)
{
    playEffect("sfx/ciut2");
    Sprite* bone = listTulang[index];
    // Not OnPanel yet: touchBegan must not find the bone before it has landed and regained its
    // panel scale, 0.75 seconds later.
    bone->setTag(JumpingBack);
    bone->run(sequence(spawn(jumpTo(0.5f, slotPosition(index), 100), scaleTo(0.5f, {0.55f, 0.45f})),
                       PlayEffect("sfx/ciut3"), call([bone] { bone->setZ(zOnPanel); }),
                       backOut(scaleTo(0.25f, scaleOnPanel)), call([this, bone] {
                           bone->setTag(OnPanel);
                           unfreeze();
                       })));
}

void BonePuzzle::checkStage()
{
    // The tags are the only record of progress, so there is no counter to keep in step.
    if (std::ranges::count(listTulang, int{Placed}, &Node::tag) == boneCount)
        win();
    else
        unfreeze();
}

void BonePuzzle::win()
{
    // Set at once, five seconds before playClosing. The board stays frozen from the last bone on,
    // so no touch disturbs the dance.
    CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_WON;
    TolmiAudio::stopBackgroundMusic();
    for (const char* sound : {"sfx/cheers", "sfx/hantu_tengkorak1", "sfx/music_joget"})
        playEffect(sound);

    tengkorak->run(sequence(fadeIn(0.15f), spawn(scaleTo(0.25f, 0.35f), moveBy(0.25f, {0, -300})),
                            call([this] { tengkorak->play("Ngedance", Loop::Forever); })));
    partPicture->run(fadeOut(0.15f));
    for (Sprite* outline : listPuzzle)
        outline->run(fadeOut(0.15f));
    // The exact reverse of the rise in updateStage. The bones need no such move, as each was
    // hidden after it was placed.
    panelTulang->run(sineIn(moveBy(0.25f, -panelRise)));

    for (const int x : {312, 512, 712}) {
        ParticleSystem* fountain = ParticleSystem::fireworks(
            {.rate = 100, .life = {0.5, 0.5}, .speed = {250, 200}, .colour = colours::white, .additive = false});
        TolmiRes::setParticleTexture(fountain, "BintangBesar.png");
        add(fountain, {.at = inLayout(x, 30), .z = 6});
    }
    after(5, [this] { playClosing(); });
}

} // namespace fair
