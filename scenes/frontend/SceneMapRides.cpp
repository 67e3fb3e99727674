/*
 * Builds the larger attractions, in a plain or a decorated look, and keeps two of them moving
 * together. Each builder puts a root picture on the container, hangs the parts on it or beside it
 * with endless motions, and returns the root. Most need no more care once built, but the Ferris
 * wheel and the carousel leave pointers in members: keepWheelOnStand uses them to bring the wheel
 * back to its stand, and animKudaJalan to lead the horses round, one stretch after another. Those
 * two may therefore run only after their builders.
 */
#include "scenes/frontend/SceneMap.h"

#include "library/GlobalVar.h"
#include "scenes/common/Motions.h"
#include "scenes/frontend/MapPieces.h"

namespace fair {
using namespace pieces;
namespace {

// What differs between the two looks of the wheel; the places are all on the map, those of the
// baskets too.
struct FerrisWheelLook {
    const char* prefix;
    Vec2 stand;
    Vec2 wheel;
    Vec2 baskets[6];
};

constexpr FerrisWheelLook plainWheel{
    "IconBianglalaA", {296, 510}, {297, 643}, {{298, 812}, {467, 731}, {467, 554}, {297, 474}, {128, 553}, {129, 731}}};
constexpr FerrisWheelLook decoratedWheel{
    "IconBianglalaB", {294, 498}, {296, 641}, {{301, 827}, {481, 744}, {480, 536}, {296, 428}, {113, 535}, {114, 747}}};

/// One second of a carousel horse's round, counted from the centre pole.
struct Stretch {
    // Less than centrePoleZ on the far side and greater on the near side, so that a horse passes
    // behind the pole and then before it. All are negative, which keeps the horses behind the
    // carousel's own picture.
    int z;
    // The horse's picture is mirrored here, because it travels to the right on the far side and to
    // the left on the near one.
    bool farSide;
    float fromX, toX;
    float fromScale, toScale;
};

constexpr int centrePoleZ = -4;
constexpr int horseCount = 5;
// Each row has to begin with the x and scale at which the row before it ends, and the first with
// those of the last (-100 and 0.8), or the horses would jump. There are as many rows as horses, so
// each horse has a stretch to itself and a round takes five seconds.
constexpr Stretch circuit[horseCount] = {
    {-5, true, -100, -50, 0.8f, 0.8f}, //
    {-5, true, -50, 50, 0.8f, 0.8f},   //
    {-5, true, 50, 100, 0.8f, 1},      //
    {-2, false, 100, 0, 1, 1},         //
    {-3, false, 0, -100, 1, 0.8f},
};

struct NamedPlace {
    const char* name;
    Vec2 at;
};

// The two looks have the same parts in other pictures and places, so one builder serves both.
struct DolphinLook {
    NamedPlace pool, shadow, leftPalm, rightPalm, lowerLip, upperLip, body, tail, ball, fin;
    float tailFlick;
};

constexpr DolphinLook plainDolphin{
    .pool = {"IconLumbaAWahana", {3048, 543}},
    .shadow = {"IconLumbaABayangan", {3036, 406}},
    .leftPalm = {"IconLumbaAPohonKelapa1", {2895, 537}},
    .rightPalm = {"IconLumbaAPohonKelapa2", {3180, 517}},
    .lowerLip = {"IconLumbaABibirBawah", {3146, 579}},
    .upperLip = {"IconLumbaABibirAtas", {3165, 598}},
    .body = {"IconLumbaABadan", {3045, 597}},
    .tail = {"IconLumbaAEkor", {2918, 589}},
    .ball = {"IconLumbaABola", {2916, 631}},
    .fin = {"IconLumbaASiripSamping", {3060, 551}},
    .tailFlick = 10,
};
constexpr DolphinLook decoratedDolphin{
    .pool = {"IconLumbaBWahana", {3033, 505}},
    .shadow = {"IconLumbaBbayangan", {3037, 422}},
    .leftPalm = {"IconLumbaBPohonPalm", {2884, 505}},
    .rightPalm = {"IconLumbaBPohonPalm", {3177, 504}},
    .lowerLip = {"IconLumbaBMulutBawah", {3096, 669}},
    .upperLip = {"IconLumbaBMulutAtas", {3099, 687}},
    .body = {"IconLumbaBBadan", {3033, 658}},
    .tail = {"IconLumbaBEkor", {2994, 628}},
    .ball = {"IconLumbaBBola", {3095, 722}},
    .fin = {"IconLumbaBSirip", {3055, 628}},
    .tailFlick = 5,
};

/// The dolphin chatters and claps between two turns with its ball.
Action chatter(Action (*tilt)(float seconds, float angle), float first, float second)
{
    // A round lasts 0.9 + 5 * 0.2 + 0.1 + 0.9 = 2.9 seconds. `tilt` is the kind of turn, rotateTo
    // or lean, and the last tilt to 0 brings the part to rest before the pause.
    return forever(delay(0.9f), repeat(5, sequence(tilt(0.1f, first), tilt(0.1f, second))), tilt(0.1f, 0), delay(0.9f));
}

Action rustle(float angle)
{
    // Also 2.9 seconds, 1.4 + 1.2 + 0.1 + 0.2, so the palms keep time with the dolphin.
    return forever(delay(1.4f), repeat(3, sequence(lean(0.2f, angle), lean(0.2f, -angle))), lean(0.1f, 0), delay(0.2f));
}

/// Four even puffs of the train, then two eager ones.
Action chug(float low, Scale high)
{
    // A round lasts 4 * 0.5 + 2 * 0.4 = 2.8 seconds, whatever the scales. It ends at `high` and
    // not at 1, and the next round squashes from there.
    return forever(repeat(4, sequence(scaleTo(0.25f, {1, low}), scaleTo(0.25f, 1))),
                   repeat(2, sequence(scaleTo(0.15f, {1, low}), backOut(scaleTo(0.25f, high)))));
}

Sprite* putGhostHouse(Node& map)
{
    const Action tip = bounceOut(rotateTo(0.25f, -10));
    // Both this and the loop of IconRumahHantuAPeti below take four seconds: they tip together,
    // are upright again after three and rest for one. A change to one needs the same change in the
    // other.
    const Action fallOut = forever(tip, sineIn(bounceOut(rotateTo(1, -100))), delay(1), rotateTo(0.75f, 0), delay(1));
    Sprite* house = put(map, {"IconRumahHantuARumah", {1664, 553}, nearFoot});
    putAll(map, {
                    {"IconRumahHantuALabu", {1565, 456}, centre, forever(delay(1), jumpBy(0.5f, {}, 20))},
                    {"IconRumahHantuAPeti", {1756, 466}, foot, forever(tip, delay(2.5f), rotateTo(0.25f, 0), delay(1))},
                    {"IconRumahHantuAMumi", {1773, 461}, {0.15f, 0.1f}, fallOut},
                });
    return house;
}

Sprite* putVampireCastle(Node& map)
{
    const auto chew = [](float seconds) {
        return sequence(scaleTo(seconds, {1.1f, 0.9f}), scaleTo(seconds, {0.9f, 1.1f}));
    };
    // chew ends at {0.9, 1.1}, so the scale has to be brought back to 1 before the pause.
    const Action laugh = forever(chew(0.45f), chew(0.25f), scaleTo(0.15f, 1), delay(1.5f));
    Sprite* castle = put(map, {"IconRumahHantuBRumah", {1663, 563}, nearFoot},
                         {
                             {"IconRumahHantuBDrakulaMulut", {1658, 457}, centre, laugh},
                             {"IconRumahHantuBDrakulaKepala", {1660, 528}},
                             {"IconRumahHantuBDrakulaKerah", {1660, 448}},
                         });

    constexpr struct {
        Vec2 at;
        float scale;
        float bobSeconds;
    } ghosts[] = {
        {{1691, 685}, 1, 2.75f}, {{1733, 623}, 1, 3.75f}, {{1583, 639}, 1, 2.5f},
        {{1559, 477}, 1, 3.5f},  {{1538, 570}, 0.8f, 2},  {{1781, 446}, 1.3f, 3},
    };
    // The ghosts are put on the map and not on the castle, so a change to the castle's scale
    // doesn't reach them. Each bobs at its own pace, from 2 to 3.75 seconds, and so they drift out
    // of step.
    for (const auto& [at, scale, bobSeconds] : ghosts)
        put(map, {"IconRumahHantuBHantuMelayang", at, foot, sway(2, 5), 0, scale})->run(drift(bobSeconds, {0, -18}));
    return castle;
}

} // namespace

Sprite* SceneMap::buildFerrisWheel(bool decorated)
{
    const FerrisWheelLook& look = decorated ? decoratedWheel : plainWheel;
    const std::string prefix = look.prefix;

    // The baskets turn against the wheel, and so stay upright.
    std::vector<Piece> baskets;
    // The wheel turns by 20 degrees a second and each basket by -20, which adds up to 0. A full
    // turn takes 18 seconds; changing one speed alone would tip the baskets over.
    for (int number = 1; const Vec2 at : look.baskets)
        baskets.push_back({prefix + format("Keranjang%d", number++), at, centre, forever(rotateBy(1, -20))});

    tiangBianglala = put(*mapContainer, {prefix + "Tiang", look.stand, nearFoot});
    bunderanBianglala =
        put(*mapContainer, {prefix + "Bunderan", look.wheel, centre, forever(rotateBy(1, 20))}, baskets);
    // The decorated wheel has this sprite too, only invisible, because its position marks the axle
    // for the node below and keepWheelOnStand moves it in either look.
    porosBianglala = put(*mapContainer, {"IconBianglalaAPoros", {297, 645}});
    porosBianglala->setOpacity(decorated ? 0 : 255);
    // An empty child of the stand that marks the axle. A child's place counts from the stand's
    // lower left corner, so the box's origin is taken off. The node then follows whatever squashes
    // or tilts the stand.
    tiangBianglala->add(make<Node>(), {.at = porosBianglala->position() - tiangBianglala->boundingBox().origin(),
                                       .name = "anchorPoint"});
    return tiangBianglala;
}

// Copies the axle's present place to the wheel and its hub, so it has to be called again whenever
// the stand has changed. Going through world coordinates allows for the stand's scale and for the
// container's scrolling.
void SceneMap::keepWheelOnStand()
{
    // As a child of the stand, the wheel would be squashed along with it.
    const Vec2 axle = mapContainer->toLocal(tiangBianglala->childNamed("anchorPoint")->worldPosition());
    bunderanBianglala->setPosition(axle);
    porosBianglala->setPosition(axle);
}

Sprite* SceneMap::buildHauntedHouse(bool decorated)
{
    Sprite* house = decorated ? putVampireCastle(*mapContainer) : putGhostHouse(*mapContainer);

    const std::string wingsUp = "IconRumahHantuAKelawar1";
    const std::string wingsDown = "IconRumahHantuAKelawar2";
    // Each bat has its own wing beat and bob, some starting upwards and some downwards, so that
    // they don't fly as one.
    const auto putBat = [&](const std::string& name, Vec2 at, float scale, float secondsEach, float bob) {
        put(*mapContainer, {name, at, centre, drift(0.75f, {0, bob}), 0, scale})
            ->run(forever(animate(secondsEach, {pictureNamed(wingsUp), pictureNamed(wingsDown)})));
    };
    putBat(wingsUp, {1699, 602}, 1, 0.12f, -18);
    putBat(wingsDown, {1775, 665}, 1, 0.13f, 17);
    putBat(wingsUp, {1565, 642}, 0.6f, 0.1f, 15);
    return house;
}

Sprite* SceneMap::buildCarousel(bool decorated)
{
    const std::string name = decorated ? "IconKomediPutarB" : "IconKomediPutarA";
    Sprite* carousel = put(*mapContainer, {name + "Wahana", {728, decorated ? 502 : 503}, nearFoot},
                           {{name + "TiangWahana", {728, decorated ? 467 : 473}, centre, still, centrePoleZ}});
    // Kept for animKudaJalan, which counts the horses' places from this pole.
    tiangKomediPutar = carousel->childNamed<Sprite>(name + "TiangWahana");

    for (int number = 1; number <= horseCount; ++number) {
        const std::string poleName = format("tiang%d", number);
        Sprite* pole = carousel->add(make<Sprite>(pictureNamed("IconKomediPutarBTiangKuda")), {.name = poleName});
        // Odd horses start 2 above the middle and bob up by 16, even ones start 18 above it and
        // bob down by 16. Both thus cover the same heights, in opposite time.
        const float bob = number % 2 == 1 ? 16 : -16;
        pole->add(make<Sprite>(pictureNamed(format("IconKomediPutarAKuda%d", number))),
                  {.at = pole->size().centre() + Vec2{0, 10 - bob / 2}, .name = "jaran"})
            ->run(drift(0.8f, {0, bob}));
        // The circuit finds its poles through the list of icons, which this one has yet to join.
        pole->run(call([=, this] { animKudaJalan(wahana::Carousel, poleName, number % horseCount); }));
    }
    return carousel;
}

// Sets the pole to the start of its stretch, moves it for a second and then calls itself with the
// next phase; after 4 comes 0. Since z, mirroring and place are set anew each time, no error
// builds up. If no pole has that name, the chain ends there.
void SceneMap::animKudaJalan(int iconIndex, const std::string& poleName, int phase)
{
    Sprite* pole = listIconWahana[iconIndex]->childNamed<Sprite>(poleName);
    if (!pole)
        return;
    const Stretch& stretch = circuit[phase];
    // The centre pole and the horse poles are children of the same carousel, so the position needs
    // no conversion.
    const Vec2 middle = tiangKomediPutar->position();
    pole->setZ(stretch.z);
    pole->setScale(stretch.fromScale);
    pole->setPosition(middle + Vec2{stretch.fromX, 0});
    pole->childNamed<Sprite>("jaran")->setFlippedX(stretch.farSide);
    pole->run(sequence(spawn(moveTo(1, middle + Vec2{stretch.toX, 0}), scaleTo(1, stretch.toScale)),
                       call([=, this] { animKudaJalan(iconIndex, poleName, (phase + 1) % horseCount); })));
}

Sprite* SceneMap::buildPedalTrain(bool decorated)
{
    // The chimney and the engine share the rhythm of chug(), so they puff together; the engine
    // only shrinks by a hundredth where the chimney shrinks by a tenth.
    const Action puff = chug(0.9f, 1.1f);
    const Action rumble = chug(0.99f, {1, 1.01f});
    if (!decorated)
        return put(*mapContainer, {"IconKeretaALokomotif", {210, 149}, foot, rumble, nearSide},
                   {
                       {"IconKeretaABayangan", {332, 36}, centre, still, -1},
                       {"IconKeretaACerobong", {124, 214}, nearFoot, puff, -1},
                       {"IconKeretaAGerbong", {466, 102}},
                   });

    std::vector<Piece> parts{
        {"IconKeretaABayangan", {338, 32}, centre, still, -1},
        {"IconKeretaBCerobong", {199, 203}, nearFoot, puff, -1},
        {"IconKeretaBGerbong", {455, 163}},
    };
    for (const int x : {166, 220, 274, 328})
        parts.push_back({"IconKeretaBRodaLokomotif", {x, 46}});
    for (const int x : {401, 454, 509})
        parts.push_back({"IconkeretaBRodaGerbong", {x, 46}});
    return put(*mapContainer, {"IconkeretaBLokomotif", {234, 133}, foot, rumble, nearSide}, parts);
}

Sprite* SceneMap::buildDolphinShow(bool decorated)
{
    const DolphinLook& look = decorated ? decoratedDolphin : plainDolphin;
    // Two flicks of 0.45 seconds and a rest of 2 make 2.9 seconds, as do the ball's 0.9 and 2
    // below. Ball and tail thus move while the mouth waits in chatter().
    const Action flick =
        forever(repeat(2, sequence(rotateTo(0.1f, look.tailFlick), rotateTo(0.1f, 0), delay(0.25f))), delay(2));
    // The lips get opposite angles, 10 against -10 and then -5 against 5, so the mouth opens and
    // shuts. Their pivots lie towards one end of each picture, where the jaw hinges.
    return put(*mapContainer, {look.pool.name, look.pool.at, foot},
               {
                   {look.shadow.name, look.shadow.at, centre, still, -1},
                   {look.leftPalm.name, look.leftPalm.at, foot, rustle(-5), -1},
                   {look.rightPalm.name, look.rightPalm.at, {0.25f, 0}, rustle(5), -1},
                   {look.lowerLip.name, look.lowerLip.at, {0.2f, 0.55f}, chatter(rotateTo, 10, -5)},
                   {look.upperLip.name, look.upperLip.at, {0.25f, 0.75f}, chatter(rotateTo, -10, 5)},
                   {look.body.name, look.body.at},
                   {look.tail.name, look.tail.at, {0.6f, 0.2f}, flick},
                   {look.ball.name, look.ball.at, centre, forever(jumpBy(0.9f, {}, 20, 2), delay(2))},
                   {look.fin.name, look.fin.at, {0.5f, 0.75f}, chatter(lean, -5, 5)},
               });
}

Sprite* SceneMap::buildPirateShip(bool decorated)
{
    // Near the top of the picture, so that the ship swings below it like a pendulum. Its z of -1
    // puts it behind the root, and in the plain look before IconKoraAPalangBelakang at -2.
    constexpr Vec2 hinge{0.5f, 0.9f};
    if (decorated)
        return put(*mapContainer, {"IconKoraBTiang", {3462, 565}, foot},
                   {{"IconKoraBPerahu", {3460, 558}, hinge, swing(2, 25), -1}});
    return put(*mapContainer, {"IconKoraAPalangDepan", {3461, 527}, foot},
               {
                   {"IconKoraAPalangBelakang", {3461, 515}, centre, still, -2},
                   {"IconKoraAPerahu", {3461, 540}, hinge, swing(2, 25), -1},
               });
}

} // namespace fair
