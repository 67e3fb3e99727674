/*
 * Hangs a gondola on the wheel by an unseen anchor at the end of a spoke and lines up its back and
 * doors around it.
 */
#include "scenes/rides/FerrisWheel.h"

#include "library/GlobalVar.h"

namespace fair::ferriswheel {
namespace {

struct Spoke {
    const char* colour;
    Vec2 end;
};

// The ends lie 60 degrees apart, about 763 from the hub, clockwise from the upper left.
constexpr Spoke spokes[gondolaCount] = {
    {"Biru", {-663, 381}},  {"Hijau", {0, 763}},  {"KuningGading", {663, 381}},
    {"Merah", {663, -381}}, {"Toska", {0, -763}}, {"Ungu", {-663, -381}},
};

} // namespace

Gondola::Gondola(Sprite& wheel, int index)
{
    const auto [colour, end] = spokes[index];
    anchor = make<ColourLayer>(Colour{200, 123, 45, 0}, Size{100, 100});
    GlobalVar::addChildFromParent(anchor, &wheel, end.x, end.y);

    gondola = wheelPictures.sprite(format("BianglalaKeranjang%s", colour));
    gondolaBack = wheelPictures.sprite("BianglalaKeranjangBelakang");
    doorLeft = wheelPictures.sprite(format("BianglalaPintuKeranjang%s", colour));
    doorLeft->setAnchor({0, 0.5f});
    doorRight = make<Sprite>(doorLeft->picture());
    doorRight->setAnchor({1, 0.5f});
    doorRight->setFlippedX(true);

    const Placement onRoof{.at = gondola->size().centre() + Vec2{0, 30}};
    lamp = gondola->add(wheelPictures.sprite("BianglalaLampuKeranjang1"), onRoof);
    blinkLamp = gondola->add(wheelPictures.sprite("BianglalaLampuKeranjang2"), onRoof);
    // Copies the lamp's pointer instead of capturing `this`: the action outlives the constructor,
    // and the object may be copied and gone by then. Gondola 5 starts blinking 0.5 s after gondola
    // 0.
    blinkLamp->run(sequence(delay(0.1f * index), call([light = blinkLamp] { light->run(forever(blink(1, 3))); })));
    followAnchor();
}

void Gondola::followAnchor() const
{
    // World coordinates are used unchanged, so the gondola's parent must share them.
    gondola->setPosition(anchor->worldPosition());
}

void Gondola::placePartsAround(Vec2 centre) const
{
    gondolaBack->setPosition(centre + Vec2{0, -55});
    // Each door reaches from its hinge to the centre, where the two meet.
    doorRight->setPosition(centre + Vec2{doorRight->width(), -70});
    doorLeft->setPosition(centre + Vec2{-doorLeft->width(), -70});
}

} // namespace fair::ferriswheel
