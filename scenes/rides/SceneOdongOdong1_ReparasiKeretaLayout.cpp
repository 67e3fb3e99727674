/*
 * Builds the pictures, hit boxes, particles and figures of the scene and keeps them in members
 * that the other methods animate. What has to grow in the furnace close-up (landscape, train,
 * smoke, passengers) hangs on zoomLayer, while tools, controls and loose wheels hang on the scene
 * itself and keep their size. The steps lean on each other: buildBackground makes zoomLayer and
 * the bands, buildTrain fills wheelSlots before loseWheels empties some of them, buildHitAreas
 * measures the finished train, and buildParticles takes the place of the smoke from chimneyArea.
 */
#include "scenes/rides/SceneOdongOdong1_ReparasiKereta.h"

#include "scenes/common/Children.h"
#include "scenes/common/Motions.h"
#include "scenes/common/RideTimer.h"
#include "scenes/rides/PedalTrain.h"

#include <numeric>

namespace fair {

using namespace pedaltrain;

namespace {

/// A part of the train as it is when it stands upright, in the layout area.
struct PartPlan {
    const char* picture;
    Vec2 at;
    std::vector<int> axles;
    // The place in the list decides the picture too: entry 0 gets Lecet1 and entry 7 gets Lecet8,
    // so reordering the places swaps the scratches.
    std::array<Vec2, 8> scratches;
};

// clang-format off
const PartPlan partPlans[] = {
    {"KeretaLokomotif", {185, 251}, {115, 174, 232, 292},
     {{{60, 150}, {134, 192}, {283, 191}, {103, 215}, {104, 283}, {194, 277}, {233, 223}, {262, 358}}}},
    {"KeretaGerbong1", {440, 288}, {377, 440, 502},
     {{{431, 220}, {409, 192}, {506, 190}, {379, 217}, {361, 351}, {514, 227}, {477, 221}, {500, 365}}}},
    {"KeretaGerbong2", {658, 288}, {596, 659, 719},
     {{{637, 195}, {577, 390}, {694, 194}, {734, 248}, {614, 378}, {725, 376}, {667, 370}, {591, 222}}}},
    {"KeretaGerbong3", {875, 288}, {816, 879, 939},
     {{{799, 263}, {882, 359}, {795, 355}, {935, 386}, {962, 352}, {807, 226}, {928, 238}, {861, 225}}}},
};
// clang-format on
constexpr int axleY = 151;
constexpr Vec2 furnaceHinge{114, 248};

/// Puts a picture on its carrier, at a place given in the layout area.
Sprite* mount(Sprite* carrier, const std::string& picture, Vec2 at, int z = 0)
{
    Sprite* sprite = TolmiRes::createSprite(picture);
    // The planned places only fit a carrier that is not yet turned or scaled, so buildTrain and
    // buildCoal mount everything first and turn the carrier afterwards.
    sprite->setPosition(inLayout(at));
    GlobalVar::addChildFromParent(sprite, carrier, false);
    sprite->setZ(z);
    return sprite;
}

Node* unseenBox(Size size)
{
    return make<ColourLayer>(colours::clear, size);
}

// Only y changes, so the carriage keeps its x in the train. The depth has to agree with the rise
// that useTool passes to strike: Carriage2 lies at 248 and rises by 40, Carriage3 lies at 258 and
// rises by 30, and both end at the planned 288.
void overturn(Sprite* carriage, float angle, float y)
{
    carriage->setRotation(angle);
    carriage->setY(inLayout(0, y).y);
}

// As a child of the band the dinosaur scrolls along with it. It starts hidden, and passDinosaur
// shows it once it is far off the left edge.
Skeleton* addDinosaur(Sprite* band, const char* name, float scale, const char* idle)
{
    Skeleton* dinosaur = band->add(TolmiRes::createSkeletonByDataName(name, scale),
                                   {.at = band->size().centre() + Vec2{0, 150}, .visible = false, .tag = ToDo});
    dinosaur->play(idle, Loop::Forever);
    return dinosaur;
}

} // namespace

void SceneOdongOdong1_ReparasiKereta::buildBackground()
{
    zoomLayer = add(make<Layer>());
    backgroundLayer = zoomLayer->add(make<Layer>());
    const auto band = [this](const char* picture, float x, float y) {
        return pictures.addTo(*backgroundLayer, picture, {x, y});
    };
    // Each band comes as a pair, with the second copy one length to the left. The landscape
    // scrolls to the right, so that copy follows the first into view.
    bgFar1 = band("BGKereta1", 512, 384);
    bgFar2 = band("BGKereta1", 512 - bandLength, 384);
    bgMid1 = band("BGKereta2", 512, 161);
    bgMid2 = band("BGKereta2", 512 - bandLength, 161);
    garageWall = band("TembokGarasi", 597, 384);
    bgNear1 = band("BGKereta3", 512, 65);
    bgNear2 = band("BGKereta3", 512 - trackLength, 65);
    garageFloor = band("TanahGarasi", 528, 63);
}

void SceneOdongOdong1_ReparasiKereta::buildTools()
{
    // The anchor is the grip: takeTool moves this point to the finger, and the tool turns about
    // it. The x places 783, 843 and 913 are used again in putBack and have to agree with it.
    const auto addTool = [this](const char* picture, int x, Vec2 grip) {
        return add(pictures.sprite(picture),
                   {.at = fromRight(x, 8), .z = restingZ, .scale = 0.5f, .anchor = grip, .opacity = 0, .tag = Ready});
    };
    drill = addTool("BorDrei", 783, {0.75f, 0.5f});
    brush = addTool("KuasAjaib", 843, {0.5f, 0.25f});
    hammer = addTool("palu", 913, {0.5f, 0.25f});
    toolbox = add(pictures.sprite("KotakPerkakas"), {.at = fromRight(1143, 39), .z = 4, .opacity = 0});

    drill->add(unseenBox({50, 50}), {.at = Vec2{0, drill->height() - 30}, .name = drillTip});
    hammer->add(unseenBox({50, 50}), {.at = Vec2{0, hammer->height() - 50}, .name = hammerHead});
    brush->add(unseenBox({100, 60}), {.at = Vec2{brush->width() / 2 - 50, brush->height() - 60}, .name = bristles});
}

void SceneOdongOdong1_ReparasiKereta::buildCoal()
{
    const std::string coal = pictures("BatubaraMentah");
    shovel = add(pictures.sprite("Sekop"), {.at = inLayout(1179, 253), .z = restingZ, .opacity = 0, .tag = Ready});
    // Makes the lump fade together with the shovel, which starts at opacity 0; otherwise the coal
    // would show before its carrier does.
    shovel->setCascadesOpacity(true);
    shovelCoal = mount(shovel, coal, {1180, 160});
    shovel->setScale(1.1f);
    shovel->setRotation(shovelRestAngle);

    coalBin = add(pictures.sprite("WadahBatubara"), {.at = inLayout(1112, 80), .z = 4, .opacity = 0});
    coalBin->setCascadesOpacity(true);
    mount(coalBin, coal, {1074, 161}, -1);
    mount(coalBin, coal, {1159, 150}, -1);
    GlobalVar::setAnchor(coalBin, {0.5f, 0});
}

void SceneOdongOdong1_ReparasiKereta::buildControls()
{
    // Lever and panel wait below the screen until startRide slides them up by 300, which takes the
    // lever from -228 to 72. It starts at its fast stop, in line with the top speed that ends the
    // run-up.
    speedLever =
        add(pictures.sprite("TuasKecepatan"), {.at = fromRight(leverFastX, -228), .z = 10, .opacity = 0, .tag = Ready});
    speedPanel = add(pictures.sprite("PanelKecepatan"), {.at = fromRight(842, -266), .z = 10, .opacity = 0});
    arrowIcon = add(TolmiRes::createSprite("IconPanah.png"), {.at = fromRight(842, 134), .z = 10, .visible = false});
    arrowIcon->run(forever(scaleTo(0.25f, {0.75f, 1}), scaleTo(0.25f, 1)));
    hintPointer = add(TolmiRes::createSprite("Pointer.png"),
                      {.at = inLayout(188, 262), .z = 10, .scale = 0.5f, .anchor = Vec2{0, 0.3f}, .visible = false});
    hintPointer->run(drift(1, {-30, 30}));
    timerBack = add(make<RideTimer>(), 10);
}

void SceneOdongOdong1_ReparasiKereta::buildTrain()
{
    for (const PartPlan& plan : partPlans) {
        // The index serves as the TrainPart value and as the tag of the wheels, so partPlans has
        // to keep the order of those values.
        const int index = static_cast<int>(trainParts.size());
        RANGKAIAN_DATA part{zoomLayer->add(pictures.sprite(plan.picture),
                                           {.at = inLayout(plan.at), .z = 2, .tag = ToDo, .name = seatFree})};
        if (index == Locomotive)
            equipLocomotive(part.body);
        for (const Vec2 at : plan.scratches) {
            const int number = static_cast<int>(part.scratches.size()) + 1;
            part.scratches.emplace_back(mount(part.body, pictures(format("Lecet%d", number)), at))->setTag(ToDo);
        }
        for (const int x : plan.axles) {
            Sprite* wheel = mount(part.body, wheelPicture(index), {x, axleY});
            wheel->setTag(index);
            wheel->setName(wheelOn);
            part.wheels.emplace_back(wheel);
            wheelSlots.emplace_back(wheel);
        }
        trainParts.push_back(std::move(part));
    }
    overturn(trainParts[Carriage2].body, 180, 248);
    overturn(trainParts[Carriage3].body, 150, 258);
    GlobalVar::setAnchor(trainParts[Locomotive].body, {0.5f, 0});
}

void SceneOdongOdong1_ReparasiKereta::equipLocomotive(Sprite* locomotive)
{
    chimney = mount(locomotive, pictures("CerobongPenyok"), {158, 322}, -1);
    chimney->setTag(ToDo);
    furnace = mount(locomotive, pictures("KeretaDalam"), furnaceHinge, -1);
    furnace->setAnchor({0, 0.5f});
    furnace->run(forever(tintTo(1, colours::grey), tintTo(1, colours::white)));
    lid = mount(locomotive, pictures("KeretaTutup"), furnaceHinge);
    lid->setAnchor({0, 0.5f});
    lidPosition = lid->position();
}

// Taking the first entries of a shuffled list of all 13 axle numbers gives different axles without
// any retry. If the order begins with 7, that slot is the first axle of Carriage2, because the
// locomotive has 0 to 3 and Carriage1 has 4 to 6, and the loose wheel is tagged Carriage2.
void SceneOdongOdong1_ReparasiKereta::loseWheels()
{
    // There are three spots, so missingWheelCount must not be above 3. looseWheels is filled in
    // the same order, which lets dropWheel find the spot by the index of the wheel.
    looseWheelSpots = {inLayout(324, 92), inLayout(604, 96), inLayout(127, 94)};
    std::vector<int> order(wheelSlots.size());
    std::iota(order.begin(), order.end(), 0);
    GlobalVar::shuffle(order);

    for (int n = 0; n < missingWheelCount; ++n) {
        Sprite* slot = wheelSlots[order[n]];
        TolmiRes::initSprite(slot, pictures("KeretaRodaHelp"));
        slot->setName(wheelMissing);
        slot->run(forever(fadeOut(0.25f), delay(0.15f), fadeIn(0.25f), delay(0.15f)));

        Sprite* wheel = add(TolmiRes::createSprite(lyingWheelPicture(slot->tag())),
                            {.at = looseWheelSpots[n], .z = 3, .tag = slot->tag(), .name = wheelLying});
        wheel->run(glimmer());
        looseWheels.emplace_back(wheel);
    }
}

void SceneOdongOdong1_ReparasiKereta::buildHitAreas()
{
    // Half the size is taken off to centre the box on its target, 50 and 70 for a carriage. The
    // boxes do not follow their targets, so the carriages must already lie overturned here.
    const auto around = [this](const Node* target, Size size) {
        return add(unseenBox(size), {.at = target->worldPosition() - size.centre(), .z = 5});
    };
    chimneyArea = around(chimney, {50, 50});
    carriage2Area = around(trainParts[Carriage2].body, {100, 140});
    carriage3Area = around(trainParts[Carriage3].body, {100, 140});
    brushArea = add(unseenBox({100, 60}), {.z = 5, .anchor = Vec2{0, 0}});
    // Twice the furnace, because the close-up doubles the train but not this box, which belongs to
    // the scene. useTool keeps moving it to furnaceMouth, which does travel with zoomLayer.
    furnaceArea = add(unseenBox(furnace->size() * 2), 5);
    zoomLayer->add(unseenBox(furnace->size()), {.at = furnace->worldBox().origin(), .z = 5, .name = furnaceMouth});
}

void SceneOdongOdong1_ReparasiKereta::buildParticles()
{
    const auto addSmoke = [this](const ParticleSettings& own) {
        ParticleSystem* smoke = ParticleSystem::fireworks(
            {.rate = 0, .spread = {5, 0}, .tangentialAcceleration = -150, .colour = colours::white});
        smoke->configure(own);
        // A place in the scene is used here as a place in zoomLayer; the two agree as long as the
        // layer is neither zoomed nor moved. The top of the 50 high box lies 25 above the position
        // of the chimney.
        const Rect mouth = chimneyArea->boundingBox();
        return zoomLayer->add(smoke, {.at = Vec2{mouth.centre().x, mouth.top()}, .scale = 2});
    };
    for (int i = 1; i <= 12; ++i) {
        smokePuffs.push_back(addSmoke({.life = {0.5, 0.5}, .gravity = {200, -120}, .startSpin = 130}));
        TolmiRes::setParticleTexture(smokePuffs.back(), format("particles/Partikel%d.png", i), true);
    }
    chimneySmoke = addSmoke({.life = {0.25, 0.25}, .size = {36, 10}, .gravity = {300, -20}, .additive = true});
    hitParticles =
        add(ParticleSystem::fireworks(
                {.rate = 0, .spread = {10, 0}, .life = {0.25, 0.25}, .speed = {100, 100}, .colour = colours::white}),
            {.z = 6, .scale = 2});
}

void SceneOdongOdong1_ReparasiKereta::buildFigures()
{
    const std::vector<int> characters = shuffledCharacters();
    // The list must hold at least three characters, since first(3) may not reach past its end.
    for (const int chara : std::span(characters).first(3))
        passengers.push_back({chara, LeftSpot, NotCalled,
                              zoomLayer->add(createChild(chara), {.z = 2, .scale = 0.5f, .visible = false})});

    dinoFar = addDinosaur(bgMid1, "23Argyrosaurus", 0.75f, "Dino23Idle");
    dinoFar->setScaleX(-1);
    dinoNear = addDinosaur(bgMid2, "29Triceratops", 0.5f, "Dino29Idle");
    bird = add(TolmiRes::createSkeletonByDataName("skeleton", 0.25f), {.at = Vec2{-100, 434}, .scale = 0.5f});
    bird->play("Klik2", Loop::Forever);
}

} // namespace fair
