/*
 * Builds the carousel from flat pictures and keeps it turning with endless actions. Six poles
 * share one circuit, rightwards in front of the central column and leftwards behind it; at either
 * end turnInto swaps a pole's depth and flips it. The column's z of 1 lies between the two pass
 * depths, 0 and 2. updateKuda turns the horse and its seated rider together, and seatRider calls
 * it too.
 */
#include "scenes/rides/SceneKomediPutar4_NaikKuda.h"

#include "engine/nodes/Sprite3D.h"
#include "library/Layout.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"

namespace fair {
namespace {

constexpr float trackLeft = -88;
constexpr float trackRight = 1112;
// The track is 1200 long, so a pole spends 8 seconds in front and 16 behind, 24 in all. Changing a
// speed or an end of the track upsets the even spacing of `poleStarts`.
constexpr float frontSpeed = 150;
constexpr float backSpeed = 75;

struct PoleStart {
    float x;
    bool inFront;
};

/// Four seconds apart on the circuit.
constexpr PoleStart poleStarts[] = {{212, false},        {512, false}, {812, false},
                                    {trackRight, false}, {512, true},  {trackLeft, true}};

struct LampPlace {
    Vec2 at;
    float rotation;
};

constexpr LampPlace lampPlaces[] = {{{132, 401}, -30}, {{512, 384}, 0}, {{891, 401}, 30}};

/// Poles go right in front of the column, and left behind it.
Action travel(float fromX, float toX, bool inFront)
{
    return moveBy(std::abs(toX - fromX) / (inFront ? frontSpeed : backSpeed), {toX - fromX, 0});
}

/// `phase` is 1 or -1: neighbours rock and bob against one another.
void gallop(Node& horse, float phase)
{
    horse.setRotation(-7 * phase);
    horse.shift({0, 25 * phase});
    horse.run(forever(rotateTo(1, -7 * phase), rotateTo(1, 7 * phase)));
    // The horse begins 25 off its middle height and moves 50 the other way, so the bob is centred
    // on that height.
    horse.after(0.5f, [&horse, phase] { horse.run(drift(1, {0, -50 * phase})); });
}

} // namespace

void SceneKomediPutar4_NaikKuda::buildCarousel()
{
    pictures.addTo(*this, "BGKomediPutarBermain", {512, 384})->setGlobalZ(-1);
    for (int index = horseCount - 1; index >= 0; --index)
        buildPole(index);
    pictures.addTo(*this, "KomediPutarTiang", {512, 323}, 1);
    for (const auto& [at, rotation] : lampPlaces)
        lamps.push_back(
            add(pictures.sprite("Lampu0Putih"), {.at = inLayout(at), .z = 3, .rotation = rotation, .opacity = 0}));
    buildCanopy();
    pictures.addTo(*this, {{"FGKanan", {1066, 332}, 4}, {"FGKiri", {-37, 332}, 4}});
}

void SceneKomediPutar4_NaikKuda::buildPole(int index)
{
    const auto [x, inFront] = poleStarts[index];
    const Pass pass = inFront ? FrontPass : BackPass;
    const Pass otherPass = inFront ? BackPass : FrontPass;
    Sprite* pole = poles[index] = pictures.addTo(*this, "KudaTiang", {x, 296}, pass);
    pole->setTag(Free);
    pole->setFlippedX(inFront);
    // The name is how updateKuda and poleUnderRider find the horse, so it must be in place before
    // the first updateKuda.
    gallop(*pole->add(pictures.sprite(format("KomediPutarKuda%d", index + 1)),
                      {.at = Vec2{pole->width() / 2, 225}, .name = "Kuda"}),
           index % 2 == 0 ? 1 : -1);
    updateKuda(pole, inFront);

    const float endAhead = inFront ? trackRight : trackLeft;
    const float endBehind = inFront ? trackLeft : trackRight;
    // The round ends at the x where it began, so it repeats without a jump. The pole at 212 goes
    // left to -88 in 4 seconds, right to 1112 in 8, and back to 212 in 12. For a pole that starts
    // at an end of the track, the last step has no length.
    pole->run(forever(travel(x, endAhead, inFront), turnInto(pole, otherPass), travel(endAhead, endBehind, !inFront),
                      turnInto(pole, pass), travel(endBehind, x, inFront)));
}

Action SceneKomediPutar4_NaikKuda::turnInto(Sprite* pole, Pass pass)
{
    return sequence(flipX(pass == FrontPass), call([pole, pass] {
                        pole->setZ(pass);
                        updateKuda(pole, pass == FrontPass);
                    }));
}

void SceneKomediPutar4_NaikKuda::updateKuda(Node* pole, bool front)
{
    Sprite* horse = pole->childNamed<Sprite>("Kuda");
    if (!horse)
        return;
    horse->setFlippedX(front);
    // There is no rider to find until the horse is taken. The two x values mirror each other about
    // 120, and the scale's sign turns the rider with the horse.
    if (Node* seated = horse->childNamed("Pelanggan")) {
        seated->setX(front ? 90 : 150);
        seated->setScaleX(front ? -0.5f : 0.5f);
    }
}

void SceneKomediPutar4_NaikKuda::buildCanopy()
{
    add(TolmiRes::createSprite3D("c3b/SceneKomediPutar/KomediPutar3D.c3b", true),
        {.at = inLayout(512, 514), .scale = Scale{5.5f, 5}})
        ->run(forever(rotate3DBy(17.6f, {0, -270, 0})));

    // Two strips leapfrog to the right. The trees on either side hide their ends.
    Sprite* first = pictures.addTo(*this, "KomediPutarKubahTengah", {512, 531}, 3);
    Sprite* second = pictures.addTo(*this, "KomediPutarKubahTengah", {512, 531}, 3);
    first->shift({-first->width(), 0});
    const Action pass = moveBy(6.6f, {first->width(), 0});
    // Taken after the shift, so it marks one width left of the middle. Counted in widths, the
    // first strip goes -1, 0, 1 and back to -1, while the second goes 0, 1, back to -1 and 0. One
    // is always entering as the other leaves, and both repeat after 13.2 seconds.
    const Action startOver = place(first->position());
    first->run(forever(pass, pass, startOver));
    second->run(forever(pass, startOver, pass));

    pictures.addTo(*this, "KomediPutarKubahBawah", {512, 91}, 3);
    pictures.addTo(*this, "KomediPutarKubahPucuk", {512, 741}, 3)->setScaleY(0.5f);
}

} // namespace fair
