/*
 * Sets up a swinging ship ride and routes input and frame updates by `phase`. The constructor
 * builds the ship, stage, machines and riders, then playOpening freezes input and starts the
 * updates; half a second later afterOpening begins the boarding. A new touch is interpreted by the
 * phase: it picks up a rider, picks up the jerrycan or steers the lever. Later moves and the
 * release go first to whatever is being held. `update` swings the ship during the ride and the
 * result, and otherwise checks whether fuel is being poured.
 */
#include "scenes/rides/SceneKoraKora3_Naik.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"

namespace fair {
namespace {

/// A lever that lay flat would have its knob below the line where touches begin to steer it.
constexpr float leverRestAngle = -30;

} // namespace

Scene* SceneKoraKora3_Naik::scene()
{
    return Convention::sceneOf(make<SceneKoraKora3_Naik>());
}

SceneKoraKora3_Naik::SceneKoraKora3_Naik()
{
    Convention::announce("SceneKoraKora3_Naik", Banner::Shown);
    // The layer is 250 taller than the scene. The ship, stage and riders are its children, so they
    // move with it.
    background = add(make<ColourLayer>(Colour{10, 184, 238}, Size{width(), height() + 250}));
    pictures.addTo(*background, {{"BGKora2Tambahan", {512, 384}}, {"BGKora1", {512, 384}}});
    buildShip();
    buildStage();
    timer = add(make<RideTimer>(), {.z = 10, .tag = Ready});
    buildFuelDialog();
    // This machine belongs to the scene and not to `background`, so it doesn't move with the ship
    // and stage. It starts below the bottom edge.
    machines[Controller] = buildMachine(*this, fromRight(894, -112), 0.75f);
    arrow = add(TolmiRes::createSprite("IconPanah.png"), {.at = fromRight(894, 220), .z = 5, .visible = false});

    const Placement unseen{.at = boarding::offStage, .z = ShipZ, .scale = Scale{-0.4f, 0.4f}, .visible = false};
    // The qualifier is needed because the member `riders` hides the function of the same name. The
    // skeletons are all made here, invisible and off stage, so boarding has just to bring them on.
    for (const int character : fair::riders(riderCount))
        riders.push_back({.chara = character, .skeleton = background->add(createChild(character), unseen)});
    Convention::addBackButton(*this, 10);
    // Has to come last: it starts the updates, and `update` uses the jerrycan and the dialog's
    // machine.
    playOpening();
}

void SceneKoraKora3_Naik::buildShip()
{
    ship = pictures.addTo(*background, "KoraPerahu", {512, 573}, ShipZ);
    // Hangs the ship from the middle of its top edge, so that rotating it swings it like a
    // pendulum.
    GlobalVar::setAnchor(ship, {0.5f, 1});
    for (const int side : {-1, 1}) {
        // The carts mirror each other about the ship's centre. The right one spans 10 to 150 from
        // it and the left one -150 to -10, which leaves a gap of 20. Their layers have an alpha of
        // 0, so they mark an area without being seen.
        const Rect box = Rect::around(ship->size().centre() + Vec2{80 * side, -120}, {140, 180});
        Node* area = ship->add(make<ColourLayer>(Colour{0, 12, 32, 0}, box.size()), {.at = box.origin()});
        carts.push_back({.area = area, .seatOffset = {Vec2{10 * side, -30}, Vec2{50 * side, -35}}});
    }
    pole = pictures.addTo(*background, "KoraTiang", {512, 548}, ShipZ);
    sun = pictures.addTo(*background, "KoraMatahari", {510, 858}, ShipZ);
    sun->run(forever(rotateBy(1, 30)));
}

void SceneKoraKora3_Naik::buildStage()
{
    pictures.addTo(*background, {{"Panggung", {512, 113}, ShipZ}, {"Tangga", {512, 123}, PropZ}});
    attendant =
        background->add(TolmiRes::createSkeletonByDataName("OmTaruk", 0.55f), {.at = inLayout(922, 130), .z = PropZ});
    attendant->play("Idle", Loop::Forever);
    machines[OnStage] = buildMachine(*background, inLayout(512, 89), 0.75f);
    pictures.addTo(*background, "FGRumput", {512, 24}, PropZ);
}

auto SceneKoraKora3_Naik::buildMachine(Node& parent, Vec2 at, float scale) -> MESIN_DATA
{
    Sprite* base = parent.add(pictures.sprite("Mesin"), {.at = at, .z = PropZ, .scale = scale});
    const auto above = [base](int height) { return base->size().centre() + Vec2{0, height}; };
    // The parts are children of the base and take its scale and movement. The lever and needle
    // start at the same height and angle, so they point the same way.
    return {
        .base = base,
        .lever = base->add(pictures.sprite("MesinTuas"),
                           {.at = above(48), .rotation = leverRestAngle, .anchor = Vec2{0.05f, 0.6f}}),
        .meter = base->add(pictures.sprite("MesinMeteran"), {.at = above(48)}),
        .needle = base->add(pictures.sprite("MesinJarum"),
                            {.at = above(48), .rotation = leverRestAngle, .anchor = Vec2{0.25f, 0.5f}}),
        .meterCover = base->add(pictures.sprite("MesinTutupMeteran"), {.at = above(17)}),
        .fuelBar =
            base->add(make<ProgressTimer>(TolmiRes::picture(pictures("BarBensinFull")), ProgressTimer::Rightwards),
                      {.at = above(27)}),
    };
}

void SceneKoraKora3_Naik::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    playEffect("sfx/narasi_kora_kora3");
    startUpdates();
    backButton->run(popIn(0.25f));
    after(0.5f, [this] { afterOpening(); });
}

void SceneKoraKora3_Naik::afterOpening()
{
    phase = Boarding;
    boarding::callInTurn(*this, riderCount, [this](int i) { showPelanggan(i); });
}

bool SceneKoraKora3_Naik::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    if (phase == Boarding) {
        pickUpRider(touch.location);
    } else if (phase == Refuelling) {
        pickUpJerrycan(touch.location);
    } else if (phase == Riding && steerLever(touch.location)) {
        // Reached if steerLever accepted the touch, so a touch elsewhere during the ride makes no
        // sound.
        playEffect("sfx/touch3");
        squash(*machines[Controller].lever, 0.15f);
    }
    return true;
}

void SceneKoraKora3_Naik::touchMoved(const Touch& touch)
{
    // A dragged rider comes before a held jerrycan, and the lever is steered when neither is held.
    // These tests run in every phase, so `currentCustomer` must always be a valid index.
    if (riders[currentCustomer].state == boarding::Dragged)
        riders[currentCustomer].skeleton->setPosition(touch.location);
    else if (jerrycan->tag() == Held)
        jerrycan->setPosition(touch.location);
    else if (phase == Riding)
        steerLever(touch.location);
}

void SceneKoraKora3_Naik::touchEnded(const Touch& touch)
{
    // Tests in the same order as touchMoved. Letting go of the lever needs no handling here.
    if (riders[currentCustomer].state == boarding::Dragged)
        releaseRider(touch.location);
    else if (jerrycan->tag() == Held)
        releaseJerrycan();
}

void SceneKoraKora3_Naik::update(float)
{
    // Otherwise pour runs on every frame in which the held jerrycan overlaps the dialog's machine,
    // so fuel stops flowing once it is moved away or released.
    if (phase == Riding || phase == Result)
        swingWithRiders();
    else if (jerrycan->tag() == Held && jerrycan->boundingBox().intersects(machines[InDialog].base->boundingBox()))
        pour();
}

void SceneKoraKora3_Naik::ButtonBackCallback(Node*)
{
    if (!frozen)
        Convention::goBack(*this);
}

} // namespace fair
