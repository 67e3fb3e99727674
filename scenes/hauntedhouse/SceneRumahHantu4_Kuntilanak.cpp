#include "scenes/hauntedhouse/SceneRumahHantu4_Kuntilanak.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/common/PictureFolder.h"

#include <algorithm>

namespace fair {
namespace {

using Salon = SceneRumahHantu4_Kuntilanak;

constexpr PictureFolder pictures{"SceneRumahHantu4_Kuntilanak"};

/// The tags of the strands, the dirt, the pimples and the mask.
enum WorkTag { ToDo = 1, Worked = 99 };

struct Tool {
    const char* picture;
    Vec2 anchor;
};
// In the order of the steps. The cloth appears twice, held at a different point for the dirt and
// for the mask.
constexpr Tool tools[] = {
    {"Sisir", {0.5, 0.5}},      {"Lap", {0.5, 0.8}}, {"Pinset", {0.75, 0.25}},
    {"KuasMasker", {0.5, 0.5}}, {"Lap", {0.5, 0.5}},
};

struct Strand {
    int bone;
    int kind;
};
constexpr Strand strands[] = {{25, 2}, {26, 2}, {27, 1}, {28, 1}, {29, 1}, {30, 2}, {31, 2}, {32, 1},
                              {33, 2}, {34, 2}, {35, 1}, {37, 2}, {38, 1}, {39, 2}, {40, 2}, {41, 2}};
/// Where a strand of kind 1 or 2 is rooted, on the left of the head and on its right.
constexpr Vec2 strandAnchors[2][2] = {{{1, 1}, {0, 0.8}}, {{1, 0.25}, {0, 1}}};

// The order matters, since the position in this list decides which numbered picture is used.
constexpr Vec2 dirtPlaces[] = {{544, 412}, {613, 156}, {382, 156}};
constexpr Vec2 pimplePlaces[] = {{497, 400}, {531, 349}, {362, 188}, {399, 124}, {649, 178}, {628, 112}};

constexpr Vec2 toolRest{892, 218};
constexpr Vec2 handRest{1088, 0};

bool isLeftOfHead(const Node& strand)
{
    return strand.x() < inLayout(512, 0).x;
}

bool isWorked(const Sprite* target)
{
    return target->tag() == Worked;
}

/// `point` is in the space of the target's parent.
bool awaitsToolAt(const Sprite* target, Vec2 point)
{
    return target->tag() == ToDo && target->boundingBox().contains(point);
}

// Gives null when nothing that still needs work lies under the point.
Sprite* firstAwaiting(const std::vector<Sprite*>& targets, Vec2 point)
{
    const auto found = std::ranges::find_if(targets, [point](Sprite* target) { return awaitsToolAt(target, point); });
    return found == targets.end() ? nullptr : *found;
}

/// This salon's stars are all fully opaque.
void burstAt(Layer& screen, Vec2 at, float rate)
{
    starBurst(screen, at, 100, {.rate = rate, .alphaVariance = 0});
}

void markWorked(Layer& screen, Sprite& target, const char* sound)
{
    playEffect(sound);
    burstAt(screen, target.worldPosition(), 80);
    target.setTag(Worked);
}

} // namespace

Scene* Salon::scene()
{
    return Convention::sceneOf(make<Salon>());
}

Salon::SceneRumahHantu4_Kuntilanak()
{
    Convention::announce("SceneRumahHantu4_Kuntilanak", Banner::Shown);
    pictures.addTo(*this, "BGMbakKunti", {512, 384});
    mbakKunti = add(TolmiRes::createSkeletonByDataName("MbakKunti"), {.at = inLayout(515, 136)});
    mbakKunti->play("IdleKaca", Loop::Forever);
    buildFace();
    tangan = add(pictures.sprite("Tangan"), {.at = inLayout(1088, -400), .z = 5, .anchor = Vec2{0.75f, 0}});
    alat = add(pictures.sprite("Sisir"), {.at = inLayout(862, -182), .z = 6, .tag = Ready});
    buildHair();
    pinsetTip = add(make<Node>());
    Convention::addBackButton(*this, 0);
    playOpening();
}

// Dirt and pimples become children of the mask, which is transparent at first. They follow the
// head along with it, and a finger must be converted to the mask's space before it is compared
// with them.
void Salon::buildFace()
{
    masker = add(pictures.sprite("MbakKuntiMasker"),
                 {.at = inLayout(512, 247), .anchor = Vec2{0.5f, 0}, .opacity = 0, .tag = ToDo});
    const auto addBlemish = [this](const std::string& picture, Vec2 at) {
        Sprite* blemish = pictures.addTo(*this, picture, at);
        blemish->setTag(ToDo);
        GlobalVar::addChildFromParent(blemish, masker, false);
        return blemish;
    };
    for (int number = 1; const Vec2 at : dirtPlaces)
        listKotoran.push_back(addBlemish(format("MbakKuntiKotoran%d", number++), at));
    for (const Vec2 at : pimplePlaces)
        listJerawat.push_back(addBlemish("MbakKuntiJerawat", at));
}

// The strands get no position here; update() places them on their bones.
void Salon::buildHair()
{
    for (const auto& [bone, kind] : strands)
        listRambut.push_back({add(pictures.sprite(format("MbakKuntiRambutCrongat%d", kind)), {.tag = ToDo}),
                              format("bone%d", bone), kind});
}

void Salon::playOpening()
{
    Challenge::open(*this, 3, "sfx/narasi_rumah_hantu5");
    startUpdates();
}

void Salon::afterOpening()
{
    stepAlat = Comb;
    updateAlat(true, 0);
}

void Salon::update(float)
{
    // The tweezers are held at 0.75 of their width and 0.25 of their height, so this offset leads
    // to the upper left corner of the picture. At 100 by 80 that is 75 to the left and 60 up.
    pinsetTip->setPosition(alat->position() + Vec2{-0.75f * alat->width(), 0.75f * alat->height()});

    const auto follow = [this](Node& follower, std::string_view boneName) {
        // A bone's position counts from the skeleton, hence the sum. If the bone isn't found, the
        // follower stays where it was.
        if (const auto bone = mbakKunti->bone(boneName))
            follower.setPosition(mbakKunti->position() + bone->position);
    };
    follow(*masker, "bone7");
    if (const auto head = mbakKunti->bone("bone"))
        masker->setScaleY(head->scale.x);
    for (const auto& [sprite, boneName, kind] : listRambut) {
        follow(*sprite, boneName);
        // Chosen afresh on each update, because the side depends on where the bone has carried the
        // strand.
        sprite->setAnchor(strandAnchors[kind - 1][isLeftOfHead(*sprite) ? 0 : 1]);
    }
}

// Moves tool and hand together and returns the duration, so that callers can schedule what
// follows. Old actions are stopped and the starting point is set first, since a relative move from
// a half-finished one would end in the wrong place.
float Salon::setTangan(bool show)
{
    constexpr float seconds = 0.5f;
    constexpr Vec2 down{0, -400};
    if (show)
        playEffect("sfx/ciut2");
    for (const auto& [node, rest] : {std::pair{alat, toolRest}, std::pair{tangan, handRest}}) {
        node->stopAllActions();
        node->setPosition(inLayout(show ? rest + down : rest));
        node->run(show ? sineOut(moveBy(seconds, -down)) : sineIn(moveBy(seconds, down)));
    }
    return seconds;
}

// Hiding calls this again with `show` set once the old tool is below, so the picture changes out
// of sight. A full change takes two moves of half a second, and input and alatBusy are released at
// the end of the second.
void Salon::updateAlat(bool show, int index)
{
    if (!show) {
        after(setTangan(false), [this, index] { updateAlat(true, index); });
        return;
    }
    TolmiRes::initSprite(alat, pictures(tools[index].picture));
    alat->setAnchor(tools[index].anchor);
    after(setTangan(true), [this] {
        unfreeze();
        alatBusy = false;
    });
}

// A touch is accepted even if it misses the tool, but the tool is then not held and touchMoved()
// ignores it. The hand disappears while the tool is held, and returnTool() fades it in again.
bool Salon::touchBegan(const Touch& touch)
{
    if (frozen || alatBusy)
        return false;
    fingerDown = true;
    if (alat->tag() == Ready && alat->boundingBox().contains(touch.location)) {
        playEffect("sfx/touch3");
        alat->setTag(Held);
        alat->setScale(1.1f);
        alat->run(sineOut(scaleTo(0.15f, 1)));
        pickUp = alat->run(sineOut(moveTo(0.15f, touch.location)));
        tangan->setOpacity(0);
    }
    return true;
}

void Salon::touchMoved(const Touch& touch)
{
    if (frozen || alatBusy || alat->tag() != Held)
        return;
    // The short move towards the finger would otherwise go on pulling at the tool while it is
    // being dragged.
    alat->stop(pickUp);
    alat->setPosition(touch.location);
    if (work(touch.location))
        finishStep();
}

void Salon::touchEnded(const Touch&)
{
    fingerDown = false;
    // While the tool is busy after a pluck it stays where it is; the timer in pluck() sees that
    // the finger is gone and puts it down.
    if (!alatBusy)
        putToolDown();
}

void Salon::putToolDown()
{
    if (alat->tag() == Held)
        returnTool(0, [this] { unfreeze(); });
}

// Freezes input until `then` has run, so `then` has to see to the release: putToolDown() does it
// directly, finishStep() by way of updateAlat(). The tag goes back to Ready at once, and further
// calls of putToolDown() do nothing.
void Salon::returnTool(float wait, std::function<void()> then)
{
    onfreeze();
    alat->setTag(Ready);
    alat->stop(pickUp);
    alat->run(sequence(delay(wait), jumpTo(0.5f, inLayout(toolRest), 100), PlayEffect("sfx/ciut3"),
                       scaleTo(0.1f, {1.1f, 0.9f}), backOut(scaleTo(0.25f, 1)), call(std::move(then))));
    tangan->setPosition(inLayout(handRest - Vec2{0, 100}));
    tangan->run(spawn(sineOut(moveBy(0.25f, {0, 100})), fadeIn(0.25f)));
}

bool Salon::work(Vec2 finger)
{
    switch (stepAlat) {
    case Comb: return comb(finger);
    case WipeDirt: return wipeDirt(finger);
    case Pluck: return pluck();
    case PaintMask: return paintMask(finger);
    case WipeMask: return wipeMask(finger);
    default: return false;
    }
}

// Combs at most one strand per movement. It is flattened and turned outwards, to the side of the
// head on which it hangs.
bool Salon::comb(Vec2 finger)
{
    const auto strand = std::ranges::find_if(
        listRambut, [finger](const RAMBUT_MBAK_KUNTI& each) { return awaitsToolAt(each.sprite, finger); });
    if (strand == listRambut.end())
        return false;
    Sprite& sprite = *strand->sprite;
    markWorked(*this, sprite, "sfx/cring4");
    sprite.run(spawn(scaleTo(0.35f, {1, 0}), rotateTo(0.25f, isLeftOfHead(sprite) ? -80 : 80)));
    return std::ranges::all_of(listRambut, isWorked, &RAMBUT_MBAK_KUNTI::sprite);
}

bool Salon::wipeDirt(Vec2 finger)
{
    Sprite* dirt = firstAwaiting(listKotoran, masker->toLocal(finger));
    if (!dirt)
        return false;
    // Each movement over the dirt takes 10 off. From 255 it is at 25 after 23 movements and at 15
    // after 24, which is low enough to count as gone.
    dirt->setOpacity(dirt->opacity() - 10);
    if (dirt->opacity() <= 20) {
        dirt->setOpacity(0);
        markWorked(*this, *dirt, "sfx/cring1");
    }
    return std::ranges::all_of(listKotoran, isWorked);
}

// Goes by the tip of the tweezers instead of the finger, as update() last placed it.
bool Salon::pluck()
{
    Sprite* pimple = firstAwaiting(listJerawat, masker->toLocal(pinsetTip->position()));
    if (!pimple)
        return false;
    markWorked(*this, *pimple, "sfx/cring4");
    playEffect("sfx/hantu_kunti3");
    pimple->run(backInOut(scaleTo(0.25f, 0)));
    alat->run(sequence(skewTo(0.1f, {-10, 0}), backOut(skewTo(0.25f, {}))));
    // Returns before the pause below is set up. finishStep() raises alatBusy for the tool change,
    // and the timer would clear it too early.
    if (std::ranges::all_of(listJerawat, isWorked))
        return true;

    // One pimple at a time: for 0.35 seconds a drag has no effect.
    alatBusy = true;
    after(0.35f, [this] {
        alatBusy = false;
        // A finger that was lifted meanwhile would leave the tweezers hanging in the air.
        if (!fingerDown)
            putToolDown();
    });
    mbakKunti->setTimeScale(2.5f);
    mbakKunti->queue("Klik1", Loop::Once, 1).onEnd([this] { mbakKunti->setTimeScale(1); });
    return false;
}

bool Salon::paintMask(Vec2 finger)
{
    if (!awaitsToolAt(masker, finger))
        return false;
    // Steps of 2 from 0 reach 254 after 127 movements. That passes the limit, and the mask is then
    // made fully opaque.
    masker->setOpacity(masker->opacity() + 2);
    if (masker->opacity() <= 253)
        return false;
    playEffect("sfx/cring1");
    burstAt(*this, masker->position() + Vec2{0, masker->height() / 2}, 130);
    masker->setOpacity(255);
    masker->setTag(Worked);
    return true;
}

bool Salon::wipeMask(Vec2 finger)
{
    if (!awaitsToolAt(masker, finger))
        return false;
    masker->setOpacity(masker->opacity() - 2);
    if (masker->opacity() > 2)
        return false;
    masker->setOpacity(0);
    masker->setTag(Worked);
    return true;
}

void Salon::finishStep()
{
    alatBusy = true;
    // A step's number is also the index of the tool that follows it.
    const int finished = stepAlat;
    stepAlat = Step(finished + 1);
    returnTool(0.15f, [this, finished] {
        // After painting, the brush goes down and nothing follows it yet, since the cloth is
        // brought by dryMask(). After the last wipe the tool is put away for good.
        if (finished < PaintMask)
            updateAlat(false, finished);
        else
            setTangan(false);
    });
    if (stepAlat == Groomed) {
        win();
        return;
    }
    playEffect("sfx/hantu_kunti1");
    mbakKunti->setTimeScale(1);
    mbakKunti->queue("Klik1", Loop::Once, 1);
    if (stepAlat == WipeMask)
        dryMask();
}

void Salon::dryMask()
{
    playEffect("sfx/bubble");
    Sprite* panel =
        add(TolmiRes::createSprite("TimerPanel.png"), {.at = inLayout(272, 284), .z = 10, .scale = 0, .rotation = -30});
    const Placement onAxle{.at = panel->size().centre(), .anchor = Vec2{0.5f, 0}};
    // In two seconds the needles make four turns and two turns.
    for (const auto& [needle, turn] : {std::pair{"TimerJarumA.png", 1440.f}, std::pair{"TimerJarumB.png", 720.f}})
        panel->add(TolmiRes::createSprite(needle), onAxle)->run(sequence(delay(0.25f), rotateBy(2, turn)));
    panel->add(TolmiRes::createSprite("TimerJarumTutup.png"), onAxle);

    // The cloth can come up directly, without hiding a tool first: the brush is back and lowered
    // after about 1.5 seconds, while the timer alone ticks for two.
    const Action bringCloth = call([this] {
        masker->setTag(ToDo);
        updateAlat(true, WipeMask - 1);
    });
    // The sound id is read when the callback runs, after the ticking has started. The panel
    // carries this sequence itself, so removing it has to come last.
    panel->run(sequence(popIn(), call([this] { tickSoundId = playEffect("sfx/timetick", true); }), delay(2),
                        call([this] { TolmiAudio::stop(tickSoundId); }), popOut(), bringCloth, removeSelf()));
}

void Salon::win()
{
    // The haunted house acts on this value in takeChallengeOutcome().
    CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_WON;
    for (const char* sound : {"sfx/hantu_kunti2", "sfx/cring6", "sfx/cheers"})
        playEffect(sound);
    sparkles.start(*this, Sparkles::overPanel());
    // Must come after returnTool(), which sets the tag to Ready; with Done the tool can't be
    // picked up again.
    alat->setTag(Done);
    mbakKunti->restart("Klik2", Loop::Forever);
    after(2.5f, [this] { playClosing(); });
}

} // namespace fair
