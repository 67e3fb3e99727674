/*
 * Runs the stall as two activities side by side. The child's work goes round in phases: a box is
 * taken from the stack, filled with the spoon and served, after which the next box is due. The
 * customers go through their two places on timers, walking in, ordering, waiting and leaving, and
 * the skeleton's tag tells the stage. The two activities meet in dropBox(), which gives a box to a
 * waiting customer. `frozen` blocks new touches while an animation must finish, and beginPhase()
 * lifts it together with the phase change. One box sprite is used again and again for the whole
 * visit.
 */
#include "scenes/foodstalls/ScenePopCorn2_Kedai.h"

#include "library/CustomVar.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/foodstalls/Popcorn.h"

namespace fair {
namespace {

using namespace popcorn;

constexpr Vec2 spoonHome{932, 177};
constexpr Vec2 boxHome{511, 20};

/// The three handfuls that fill a box.
struct Handful {
    const char* picture;
    /// In the layout area while the box is built, and from the centre of a box that a customer holds.
    Vec2 onCounter;
    Vec2 whenHeld;
    float delay;
};
constexpr Handful handfuls[] = {{"PopCorn1", {533, 100}, {28, 93}, 0},
                                {"PopCorn2", {505, 110}, {0, 103}, 0.1f},
                                {"PopCorn3", {508, 87}, {3, 80}, 0.05f}};

/// How far to the side a customer holds each box, by the size of the order and the boxes still to come.
constexpr float heldBoxX[3][3] = {{0}, {30, -30}, {50, -50, 0}};

Action settle()
{
    return sequence(scaleTo(0.1f, {1.1f, 0.9f}), popIn());
}

} // namespace

Scene* ScenePopCorn2_Kedai::scene()
{
    return Convention::sceneOf(make<ScenePopCorn2_Kedai>());
}

// The queue must hold at least jmlPelanggan characters, because walkIn() indexes it with the
// number of customers still to come.
ScenePopCorn2_Kedai::ScenePopCorn2_Kedai() : antrianKarakter(shuffledCharacters())
{
    Convention::announce("ScenePopCorn2_Kedai", Banner::Shown);
    buildCounter();
    buildPlace(slots[0], -1);
    buildPlace(slots[1], 1);
    hintPointer = add(makeHintPointer(), {.at = inLayout(109, 171), .z = 10});
    hintPointer->run(tapping(0.9f));
    Convention::addBackButton(*this, 100);
    dragTrail = add(makeDragTrail(), 10);
    playOpening();
}

void ScenePopCorn2_Kedai::buildCounter()
{
    pictures.addTo(*this, {{"BGKedaiPopCorn1", {512, 384}}, {"BGKedaiPopCorn2", {512, 384}, 2}});
    stack = addUnseen(*this, "KotakPopCornSatuSak", {-191, 171}, 3);
    addShadow(*stack, 0);

    box = add(pictures.sprite("KotakPopCorn"), {.at = inLayout(boxHome), .z = 5, .opacity = 0});
    for (const Handful& handful : handfuls) {
        boxPopcorn.push_back(attach(*box, handful.picture, handful.onCounter, -1));
        boxPopcorn.back()->setScale(0);
    }
    boxShadow = addShadow(*box, 0);
    boxShadow->setOpacity(0);
    box->setAnchor({0.5f, 0});

    spoon = addUnseen(*this, "SendokJagungBelakang", {1232, 177}, 4);
    spoonPopcorn = attach(*spoon, "PopCorn", {1213, 170});
    attach(*spoon, "SendokJagungDepan", {1215, 166});
    tray = addUnseen(*this, "PopCornAnget", {1156, 85}, 5);
    for (Sprite* standing : {stack, tray})
        GlobalVar::setAnchor(standing, {0.5f, 0});
}

void ScenePopCorn2_Kedai::buildPlace(PELANGGAN_SLOT& place, int side)
{
    place.side = side;
    place.skeleton = add(make<Skeleton>(), 1);
    place.balonKata = add(TolmiRes::createSprite("BalonKata.png"), {.z = 2, .scale = 0, .anchor = Vec2{0, 0.35f}});
    place.iconPesanan = pictures.sprite("Pesanan1");
    GlobalVar::addChildFromParent(place.iconPesanan, place.balonKata, 20, 0);
}

void ScenePopCorn2_Kedai::playOpening()
{
    onfreeze();
    playEffect("sfx/narasi_popcorn4");
    stack->run(slideIn(0.15f, 0.5f, 300));
    tray->run(slideIn(0.18f, 0.5f, -300));
    spoon->run(slideIn(0.23f, 0.5f, -300));
    backButton->run(popIn(0.25f, 0.5f));
    hintPointer->run(sequence(delay(1), show()));
    // The first customer sets out at once and the second after half a second. Touches are accepted
    // after one second, but they achieve nothing until the first order() moves the phase on from
    // NoCustomer.
    updatePelanggan(true, 0);
    run(sequence(delay(0.5f), call([this] { updatePelanggan(true, 1); }), delay(0.5f),
                 call([this] { afterOpening(); })));
}

void ScenePopCorn2_Kedai::beginPhase(Phase next)
{
    phase = next;
    unfreeze();
}

bool ScenePopCorn2_Kedai::touchBegan(const Touch& touch)
{
    // updatePelanggan() disables the back button after the last customer. That is asked besides
    // `frozen` because a box still in flight from takeBox() unfreezes the scene when it lands.
    if (frozen || !backButton->isEnabled())
        return false;
    const auto touches = [&](const Node* thing) { return thing->boundingBox().contains(touch.location); };
    const auto take = [&](Sprite* thing, const char* sound) {
        playEffect(sound);
        playEffect("sfx/cring4");
        pickUp(thing, touch.location);
        squash(*thing, 0.15f);
    };
    if (phase == Phase::Fill && (touches(spoon) || touches(tray))) {
        if (touches(tray))
            spoon->setPosition(touch.location);
        take(spoon, "sfx/ciut3");
    } else if (phase == Phase::Serve && touches(box)) {
        take(box, "sfx/touch3");
    }
    return true;
}

void ScenePopCorn2_Kedai::touchMoved(const Touch& touch)
{
    // Any drag takes the spoon: there is nothing else to do in this phase.
    if (phase == Phase::Fill && !hold.thing()) {
        spoon->setPosition(touch.location);
        pickUp(spoon, touch.location);
    }
    if (hold.thing())
        dragTrail->setPosition(touch.location);
    hold.follow(touch.location);
}

void ScenePopCorn2_Kedai::touchEnded(const Touch& touch)
{
    if (const Node* held = hold.letGo()) {
        dragTrail->setRate(0);
        if (held == box)
            dropBox(touch.location);
        else if (spoon->boundingBox().intersects(box->boundingBox()))
            fillBox();
        else
            returnSpoon();
    } else if (phase == Phase::TakeBox && !frozen && stack->boundingBox().contains(touch.location)) {
        takeBox();
    }
}

void ScenePopCorn2_Kedai::takeBox()
{
    onfreeze();
    playEffect("sfx/ramuan_buff");
    hintPointer->setVisible(false);
    dragTrail->setPosition({stack->x(), box->y() + 40});
    dragTrail->setRate(150);
    dragTrail->run(sequence(jumpTo(0.5f, inLayout(boxHome.x, box->y() - 40), 100), PlayEffect("sfx/toing1"),
                            call([this] { dragTrail->setRate(0); })));
    stack->setScale({1.1f, 0.9f});
    stack->run(elasticOut(scaleTo(0.75f, 1)));

    const Action land = call([this] {
        boxShadow->run(fadeIn(0.15f));
        spoon->run(wobble(1.5f));
        beginPhase(Phase::Fill);
    });
    box->setPosition({stack->x(), 60});
    box->run(sequence(spawn(fadeIn(0.5f), jumpTo(0.5f, inLayout(boxHome), 100)), land, scaleTo(0.15f, {1.1f, 0.9f}),
                      popIn()));
}

void ScenePopCorn2_Kedai::pickUp(Sprite* thing, Vec2 point)
{
    // Also keeps a second finger from picking anything up. Whichever of returnSpoon(), fillBox()
    // and dropBox() follows has to see to it that the scene is unfrozen in the end.
    onfreeze();
    thing->stopAllActions();
    // A wobble or a settling that was cut short may leave the thing distorted, so the scale is
    // reset after the stop.
    thing->setScale(1);
    if (thing == spoon)
        spoon->setZ(9);
    else
        boxShadow->setOpacity(0);
    hold.grab(thing, point);
    dragTrail->setPosition(point);
    dragTrail->setRate(200);
}

void ScenePopCorn2_Kedai::returnSpoon()
{
    const Action land = call([this] {
        spoon->setZ(4);
        springFrom(*tray, {0.9f, 1.1f}, 0.5f);
    });
    spoon->run(sequence(PlayEffect("sfx/ciut2"), jumpTo(0.5f, inLayout(spoonHome), 100), PlayEffect("sfx/bubble"),
                        PlayEffect("sfx/susruk"), land, settle(), call([this] { unfreeze(); }), wobble(1.5f)));
}

void ScenePopCorn2_Kedai::fillBox()
{
    constexpr Vec2 scoop{-50, -30};
    const Action tip = call([=, this] {
        spoon->setZ(3);
        // The popcorn slides off, vanishes, and moves back while hidden, so that it lies right on
        // the spoon again when `refill` shows it.
        spoonPopcorn->run(sequence(sineIn(moveBy(0.25f, scoop)), hide(), moveBy(0.1f, -scoop)));
    });
    const Action fill = call([this] {
        for (std::size_t i = 0; i < boxPopcorn.size(); ++i)
            boxPopcorn[i]->run(i == 0 ? popIn(0, 0.15f)
                                      : sequence(delay(handfuls[i].delay), sineOut(scaleTo(0.15f, 1))));
        springFrom(*box, {1.1f, 0.95f}, 0.25f);
    });
    const Action refill = call([this] {
        squash(*tray, 0.5f);
        spoonPopcorn->setVisible(true);
        springFrom(*spoonPopcorn, {0.9f, 1.1f}, 0.15f);
    });
    // Serve begins after 0.25 + 0.15 + 0.1 + 0.25 = 0.75 seconds, once the spoon is home. The dip
    // into the tray comes after that, and the child may already carry the box away meanwhile.
    spoon->run(sequence(spawn(moveTo(0.25f, box->position() + Vec2{70, 250}), rotateTo(0.25f, -40)),
                        PlayEffect("sfx/drop_paper"), tip, delay(0.15f), PlayEffect("sfx/susruk"), fill, delay(0.1f),
                        PlayEffect("sfx/ciut2"), call([this] { spoon->setZ(4); }),
                        spawn(jumpTo(0.25f, inLayout(spoonHome), 100), rotateTo(0.25f, 0)),
                        call([this] { beginPhase(Phase::Serve); }), moveBy(0.1f, scoop), PlayEffect("sfx/bubble"),
                        PlayEffect("sfx/susruk"), refill, moveBy(0.15f, -scoop), settle()));
}

void ScenePopCorn2_Kedai::dropBox(Vec2 point)
{
    playEffect("sfx/ciut2");
    for (int slot = 0; slot < std::ssize(slots); ++slot) {
        PELANGGAN_SLOT& place = slots[slot];
        // A customer takes a box once order() has tagged the skeleton and the balloon has grown
        // from zero to full size. Someone still walking in or already served is passed over. If
        // neither place accepts, the box flies home and the phase remains Serve, so the child can
        // try again.
        if (place.skeleton->tag() == Waiting && place.balonKata->scale().x >= 1 &&
            place.skeleton->boundingBox().contains(point)) {
            phase = Phase::HandingOver;
            box->setZ(1);
            // handOver() must run before cekJmlPesanan(), which lowers the count that places the
            // box in the customer's arms. The scene stays frozen from pickUp() until
            // cekJmlPesanan() begins the next phase.
            box->run(sequence(moveTo(0.25f, place.skeleton->position() - Vec2{0, 150}), hide(),
                              call([this, &place] { handOver(place); }), delay(0.15f),
                              call([this, slot] { cekJmlPesanan(slot); })));
            return;
        }
    }
    box->run(sequence(jumpTo(0.5f, inLayout(boxHome), 100), PlayEffect("sfx/ciut3"),
                      call([this] { boxShadow->run(fadeIn(0.15f)); }), settle(), call([this] { unfreeze(); })));
}

void ScenePopCorn2_Kedai::updatePelanggan(bool arrive, int slot)
{
    if (arrive) {
        // Two places may each have called for the one customer who was left.
        if (sisaPelanggan > 0)
            walkIn(slots[slot]);
        return;
    }
    walkOff(slots[slot]);
    // walkOff() takes 1.25 seconds, so the result waits for 1.3. A successor comes after 2.25 to
    // 3.25 seconds, when the skeleton is free to be loaded anew. If nobody is left to come but the
    // other place is still occupied, this place stays empty.
    if (++pelangganSelesai == jmlPelanggan) {
        onfreeze();
        backButton->setEnabled(false);
        after(1.3f, [this] { Convention::showResult(*this, 3); });
    } else if (sisaPelanggan > 0) {
        after(1.25f + randomBetween(1, 2), [this, slot] { updatePelanggan(true, slot); });
    }
}

void ScenePopCorn2_Kedai::walkIn(PELANGGAN_SLOT& place)
{
    // Takes from the back of the queue: with five customers the indices run 4, 3, 2, 1, 0. The
    // caller must make sure that someone is left.
    place.karakter = antrianKarakter[--sisaPelanggan];
    place.jmlPesanan = place.sisaPesanan = randomInt(1, 3);
    TolmiRes::initSprite(place.iconPesanan, pictures(format("Pesanan%d", place.jmlPesanan)));

    Skeleton* customer = place.skeleton;
    // The skeleton is reused, and the boxes that handOver() gave to the previous customer are
    // still its children.
    customer->removeAllChildren();
    TolmiRes::initSkeletonByDataName(customer, CustomVar::pathKarakter[place.karakter], 0.5f);
    // Parked out of sight until `enter` sets the starting point. The scale also undoes the
    // mirroring from walkOff(), and WalkingIn makes dropBox() pass this customer over.
    add(customer, {.at = Vec2{-1000, -1000}, .scale = 0.75f, .tag = WalkingIn});
    playThenLoop(*customer, "JalanDepan");

    const Action enter = call([&place, customer] {
        customer->setPosition(inLayout(place.side < 0 ? -58 : 1071, 200 + heightOf(*customer) / 2));
        place.footstepSoundId = playEffect("sfx/footstep", true);
    });
    // `side` gives the direction: the left customer goes 350 to the right from -58, the right one
    // 350 to the left from 1071, both sinking by 100 while they grow to full size.
    customer->run(sequence(delay(0.1f), enter, spawn(scaleTo(2, 1), jumpBy(2, {-350 * place.side, -100}, 20, 7)),
                           call([this, &place] { order(place); })));
}

void ScenePopCorn2_Kedai::order(PELANGGAN_SLOT& place)
{
    TolmiAudio::stop(place.footstepSoundId);
    playEffect(callingVoice(place.karakter));
    // Just the first order starts the child's work. When later ones come in, the box may be at any
    // stage, and its phase must not be disturbed.
    if (phase == Phase::NoCustomer)
        phase = Phase::TakeBox;
    place.skeleton->play("Auto", Loop::Once, 1);
    place.skeleton->setTag(Waiting);
    place.balonKata->setPosition(place.skeleton->position() + Vec2{50, heightOf(*place.skeleton) / 2 - 70});
    place.balonKata->run(pulse(1, 1.1f, 1));
}

void ScenePopCorn2_Kedai::handOver(PELANGGAN_SLOT& place)
{
    playEffect("sfx/bubble");
    playEffect("sfx/cring4");
    // The count has not been lowered yet. With three boxes ordered it reads 3, 2, 1, so they go to
    // x 0, -50 and 50. It also serves as their z, which puts the earlier ones in front.
    const Vec2 inArms{heldBoxX[place.jmlPesanan - 1][place.sisaPesanan - 1], -80};
    Sprite* held = place.skeleton->add(make<Sprite>(box->picture()),
                                       {.at = inArms, .z = place.sisaPesanan, .scale = Scale{0.85f, 0.65f}});
    held->run(backOut(scaleTo(0.25f, 0.75f)));
    for (const Handful& handful : handfuls)
        held->add(pictures.sprite(handful.picture),
                  {.at = held->size().centre() + handful.whenHeld, .z = -1, .scale = 1.1f});
    for (Sprite* handful : boxPopcorn)
        handful->setScale(0);
}

void ScenePopCorn2_Kedai::cekJmlPesanan(int slot)
{
    // Makes the box visible but transparent, so that the fade in takeBox() can bring it in. The
    // next phase begins before the order is checked, so work can go on while a served customer
    // celebrates.
    add(box, {.z = 5, .opacity = 0, .visible = true});
    beginPhase(Phase::TakeBox);
    PELANGGAN_SLOT& place = slots[slot];
    if (--place.sisaPesanan > 0)
        return;

    playEffect(pleasedVoice(place.karakter));
    playEffect("sfx/cring1");
    // Keeps dropBox() from giving this customer more; with a count of 0, handOver() would index
    // outside its table.
    place.skeleton->setTag(Served);
    place.skeleton->restart("Senang", Loop::Forever);
    place.skeleton->setTimeScale(1.5f);
    starBurst(*this, place.balonKata->position() + Vec2{30, 0});
    Sprite* tick =
        place.balonKata->add(pictures.sprite("Centang"),
                             {.at = place.balonKata->size().centre() + Vec2{30, 0}, .scale = 1.3f, .opacity = 0});
    tick->run(sequence(zoomIn(), delay(0.5f), call([this, slot] { updatePelanggan(false, slot); }), delay(0.25f),
                       removeSelf()));
}

void ScenePopCorn2_Kedai::walkOff(PELANGGAN_SLOT& place)
{
    // The pulse has to end first, or it would work on the scale against popOut().
    place.balonKata->stopAllActions();
    place.balonKata->run(popOut());
    place.skeleton->setTimeScale(1);
    place.skeleton->restart("Jalan", Loop::Forever);
    place.skeleton->setScale({-place.side, 1});
    // In a wide window the way out is longer, or the customer would stay in sight.
    const float way = 500 + GlobalVar::relativeSize.x;
    place.skeleton->run(
        sequence(delay(0.25f), call([&place] { place.footstepSoundId = playEffect("sfx/footstep", true); }),
                 jumpBy(1, {way * place.side, 0}, 10, 7), call([&place] { TolmiAudio::stop(place.footstepSoundId); })));
}

void ScenePopCorn2_Kedai::ButtonBackCallback(Node*)
{
    Convention::goBack(*this);
}

void ScenePopCorn2_Kedai::playClosing()
{
    Convention::close(*this);
}

void ScenePopCorn2_Kedai::afterClosing()
{
    Convention::replaceWith(*this, routes::map);
}

} // namespace fair
