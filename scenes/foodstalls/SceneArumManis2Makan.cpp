/*
 * Shows the customer strolling with the candy: the customer walks in once from the right and then
 * stays put, while the street and the falling leaves scroll past to the right. The constructor
 * builds the stage and starts playOpening, which keeps input frozen until the customer has
 * arrived. A tap on the customer then leads through takeBite to finishBite, which either walks on
 * or, after the last bite, shows the result. walkSpeed drives everything that scrolls, so setting
 * it to 0 halts the street and leaves together. bitesTaken picks the sizes of the next bite.
 */
#include "scenes/foodstalls/SceneArumManis2Makan.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/foodstalls/CottonCandy.h"

namespace fair {
namespace {

using namespace cottoncandy;

struct StreetLayer {
    const char* picture;
    float y;
    int z;
    // Fraction of walkSpeed at which the layer scrolls. At 150 the rearmost layer moves 60 units a
    // second and the foreground the full 150, which gives depth.
    float shareOfSpeed;
};

constexpr StreetLayer streetLayers[] = {
    {"BGMakanArum1", 384, 0, 0.4f},
    {"BGMakanArum2", 494, 1, 0.7f},
    {"BGMakanArum3", 384, 2, 0.8f},
    {"FGMakanArum", 88, 5, 1},
};
// The distance between the two copies of each layer. It has to fit the pictures' width, or gaps or
// overlaps appear at the seam.
constexpr int streetLength = 1366;
constexpr float strollingSpeed = 150;

/// The sizes that the candy passes through in each bite.
constexpr float biteScales[][3] = {{0.65f, 0.6f, 0.5f}, {0.45f, 0.4f, 0.35f}, {0.25f, 0.15f, 0}};

constexpr const char* preloadedSounds[] = {"sfx/footstep", "sfx/crowdy", "sfx/tiupan_angin"};
constexpr int ovo = 10;

/// What has passed out of sight on the right comes round again from the left.
void passBy(Node& node, float way)
{
    node.shift({way, 0});
    // The jump is two lengths because two copies stand in line. A picture at layout x 1880 goes to
    // -852 while its twin is at 514, so they stay 1366 apart and the overshoot of 2 is kept.
    if (node.x() > inLayout(512 + streetLength, 0).x)
        node.shift({-2 * streetLength, 0});
}

/// The angle of a bone and of its ancestors together, clockwise.
float turnOf(const Skeleton& figure, const std::string& boneName, int ancestors = 0)
{
    // A name without a bone ends the sum with 0, so asking for more ancestors than there are does
    // no harm.
    const auto bone = figure.bone(boneName);
    if (!bone)
        return 0;
    // Bone rotations count the other way, hence the minus. With one ancestor, a bone at 20 under a
    // parent at 10 gives -30.
    return (ancestors > 0 ? turnOf(figure, bone->parent, ancestors - 1) : 0) - bone->rotation;
}

} // namespace

Scene* SceneArumManis2Makan::scene()
{
    return Convention::sceneOf(make<SceneArumManis2Makan>());
}

SceneArumManis2Makan::SceneArumManis2Makan() : character(CustomVar::CURRENT_CHARA)
{
    Convention::announce("SceneArumManis2Makan", Banner::Shown);
    for (const char* sound : preloadedSounds)
        TolmiAudio::preloadEffect(sound);

    buildStreet();
    hintPointer = add(makeHintPointer(), {.at = inLayout(562, 215), .z = 10});
    hintPointer->run(tapping(0.8f));
    // The anchor near the lower end is the point that keepCandyInHand puts on the hand, so the
    // stick also turns about it. The -70 is the same tilt that is added there in each frame.
    stick = add(pictures.sprite("TangkaiArum"), {.z = 4, .scale = 0.65f, .rotation = -70, .anchor = Vec2{0.5f, 0.2f}});
    stickCandy = spinOnto(*stick, CustomVar::CURRENT_SHAPE, CustomVar::CURRENT_FLAVOUR);
    // Takes its picture from stickCandy, so the candy must have been spun onto the stick first.
    heldCandy = add(make<Sprite>(stickCandy->picture()), {.z = 5, .scale = 0.65f, .visible = false});
    customer = add(createChild(character), {.at = fromRight(1224, 315), .z = 4});
    customer->play("Jalan", Loop::Forever);
    buildLeaves();
    Convention::addBackButton(*this, 99);
    playOpening();
}

void SceneArumManis2Makan::buildStreet()
{
    // Copy 0 is centred on the screen and copy 1 stands one street length to its left, ready to
    // come in as the street moves right.
    for (const int copy : {0, 1})
        for (const StreetLayer& layer : streetLayers)
            street.push_back({pictures.addTo(*this, layer.picture, {512 - streetLength * copy, layer.y}, layer.z),
                              layer.shareOfSpeed});
}

void SceneArumManis2Makan::buildLeaves()
{
    for (const int copy : {0, 1}) {
        // All twelve emitters of a copy share one point. With a width of 1100 they hang at x 100
        // for copy 0 and at 200 - 1366 = -1166 for copy 1.
        const Vec2 treetops{width() / 11 * (copy + 1) - streetLength * copy, 770};
        for (int i = 0; i < 12; ++i) {
            ParticleSystem* leaves = ParticleSystem::rain({.rate = 1,
                                                           .life = {3, 4},
                                                           .speed = {20, 30},
                                                           .startSpin = 130,
                                                           .colour = colours::white,
                                                           .grouped = true});
            TolmiRes::setParticleTexture(leaves, "particles/Daun.png", true);
            leafRains.push_back(add(leaves, {.at = treetops, .z = randomInt(3, 4), .scale = 4}));
        }
    }
}

void SceneArumManis2Makan::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    playEffect("sfx/crowdy", true);
    playEffect("sfx/tiupan_angin", true);
    // Updates start while walkSpeed is still 0: the street stands still, but the candy already
    // follows the hand as the customer walks in.
    startUpdates();
    backButton->run(popIn(0.15f));

    const Vec2 middle = inLayout(512, 100 + heightOf(*customer) / 2);
    const Action setOff = call([this, middle] {
        footstepSound = playEffect("sfx/footstep", true);
        customer->setY(middle.y);
    });
    // The time follows from the distance at 250 units a second, so 500 units take 2 seconds
    // whatever the screen width. setOff runs before the move and puts the customer at walking
    // height, so the walk itself is level.
    customer->run(sequence(delay(0.15f), setOff, moveTo(distance(customer->position(), middle) / 250, middle),
                           call([this] { afterOpening(); })));
}

void SceneArumManis2Makan::afterOpening()
{
    unfreeze();
    // From here on the customer's position no longer changes; the moving street alone makes the
    // walk.
    walkSpeed = strollingSpeed;
    hintPointer->setVisible(true);
}

void SceneArumManis2Makan::update(float seconds)
{
    for (const auto& [picture, shareOfSpeed] : street)
        passBy(*picture, walkSpeed * seconds * shareOfSpeed);
    for (ParticleSystem* leaves : leafRains)
        passBy(*leaves, walkSpeed * seconds);
    keepCandyInHand();
}

void SceneArumManis2Makan::keepCandyInHand()
{
    // Bone positions are relative to the figure, so the customer's position is added. Both the
    // stick and heldCandy are placed in each frame, even the hidden one, so that takeBite and
    // finishBite can swap them at any moment.
    if (const auto hand = customer->bone("PosisiTangan")) {
        stick->setPosition(customer->position() + hand->position);
        // For character 10 the angle comes from the hand bone itself, for the others from its
        // parent. A turn of 20 leaves the stick at -50.
        stick->setRotation(turnOf(*customer, character == ovo ? "PosisiTangan" : hand->parent) - 70);
    }
    if (const auto candy = customer->bone("PosisiTangkai")) {
        heldCandy->setPosition(customer->position() + candy->position);
        heldCandy->setRotation(turnOf(*customer, "PosisiTangkai", 2));
    }
}

void SceneArumManis2Makan::touchEnded(const Touch& touch)
{
    // touchBegan turns touches away while frozen, so a touch begun during the opening or a bite
    // does not start another one.
    if (customer->boundingBox().contains(touch.location))
        takeBite();
}

// Freezes input and stops the walk for the length of the bite; finishBite undoes both unless this
// was the last.
void SceneArumManis2Makan::takeBite()
{
    onfreeze();
    walkSpeed = 0;
    customer->restart("Makan", Loop::Forever);
    TolmiAudio::stop(footstepSound);
    playEffect("sfx/cring1");
    starBurst(*this, customer->position(), 4);
    hintPointer->stopAllActions();
    hintPointer->setVisible(false);
    playEffect("sfx/makan");
    playEffect(pleasedVoice(character));

    // bitesTaken is still the number of earlier bites here, so the first bite uses row 0 and
    // shrinks the candy to 0.65, 0.6 and 0.5. It must stay below the number of rows.
    const auto [first, second, third] = biteScales[bitesTaken];
    stick->setVisible(false);
    // The candy on the stick gets its new size while the stick is hidden, so the change is not
    // seen.
    stickCandy->setScale(third);
    heldCandy->setVisible(true);
    // Three shrinks of 0.25 seconds, each followed by a half-second pause, bring finishBite after
    // 2.25 seconds.
    heldCandy->run(sequence(scaleTo(0.25f, first), delay(0.5f), scaleTo(0.25f, second), delay(0.5f),
                            scaleTo(0.25f, third), delay(0.5f), call([this] { finishBite(); })));
}

void SceneArumManis2Makan::finishBite()
{
    heldCandy->setVisible(false);
    // Bites one and two bring the count to 1 and 2 and the stroll goes on. The third brings it to
    // 3, the number of rows, so input stays frozen and the stick hidden while the result comes up.
    if (++bitesTaken < std::ssize(biteScales)) {
        stick->setVisible(true);
        animIdle();
        unfreeze();
        return;
    }
    after(1, [this] {
        customer->restart("Idle", Loop::Forever);
        Convention::showResult(*this, 1);
    });
}

void SceneArumManis2Makan::animIdle()
{
    // The new sound's id must be kept, since the next takeBite stops the footsteps through it.
    footstepSound = playEffect("sfx/footstep", true);
    customer->restart("Jalan", Loop::Forever);
    walkSpeed = strollingSpeed;
}

void SceneArumManis2Makan::ButtonBackCallback(Node*)
{
    Convention::goBack(*this);
}

void SceneArumManis2Makan::playClosing()
{
    Convention::close(*this);
}

void SceneArumManis2Makan::afterClosing()
{
    // Releases the same list that the constructor preloaded, so a sound added there is covered in
    // both places.
    for (const char* sound : preloadedSounds)
        TolmiAudio::unloadEffect(sound);
    Convention::replaceWith(*this, routes::map);
}

} // namespace fair
