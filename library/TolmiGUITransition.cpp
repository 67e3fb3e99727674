// The transition between screens: a cotton-candy cart that rocks to and fro.

#include "library/TolmiGUI.h"

#include "library/Layout.h"
#include "library/Overlay.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"

namespace fair {
namespace {

// Half a swing, so there and back takes 1 second.
constexpr float swingSeconds = 0.5f;

// The two halves have to cancel out: `forever` repeats them, so a remainder from `moveBy` or
// `rotateBy` would add up with each round.
Action toAndFro(Action to, Action fro)
{
    return forever(sineInOut(std::move(to)), sineInOut(std::move(fro)));
}

Sprite* addPicture(Node& layer, const char* name, Vec2 at)
{
    return layer.add(TolmiRes::createSprite(name), {.at = inLayout(at)});
}

Sprite* addToCart(Sprite* cart, const char* name, Vec2 at)
{
    Sprite* part = TolmiRes::createSprite(name);
    part->setPosition(inLayout(at));
    GlobalVar::addChildFromParent(part, cart, false);
    return part;
}

void tieBalloon(Sprite* cart, const char* name, Vec2 at, float wait)
{
    Sprite* balloon = addToCart(cart, name, at);
    GlobalVar::setAnchor(balloon, {0.5f, 0});
    // Starts at one end of the swing, so the first turn covers the same 4 degrees as the later
    // ones.
    balloon->setRotation(-2);
    balloon->after(wait, [balloon] { balloon->run(toAndFro(rotateTo(swingSeconds, 2), rotateTo(swingSeconds, -2))); });
}

void addCart(Node& layer)
{
    // The shadow is no child of the cart, so it needs the same rocking to stay beneath it.
    const Action rock = toAndFro(moveBy(swingSeconds, {20, 0}), moveBy(swingSeconds, {-20, 0}));
    addPicture(layer, "SceneTransisi/Bayangan.png", {512, 145})->run(rock);

    Sprite* cart = addPicture(layer, "SceneTransisi/Gerobak.png", {522, 312});
    // Passes the layer's fade on to the wheel and the balloons, which are the cart's children.
    cart->setCascadesOpacity(true);
    cart->run(rock);

    Sprite* wheel = addToCart(cart, "GerobakArumManisRoda.png", {584, 186});
    wheel->run(toAndFro(rotateBy(swingSeconds, 40), rotateBy(swingSeconds, -40)));
    tieBalloon(cart, "SceneTransisi/Balon1.png", {395, 460}, 0.25f);
    tieBalloon(cart, "SceneTransisi/Balon2.png", {650, 460}, 0.15f);
}

} // namespace

float TolmiGUI::showTransition(Node* host, bool opening)
{
    Layer* layer = host->add(make<Layer>(), {.z = overlay::Topmost, .name = getDialogName(DIALOG_TRANSITION)});
    layer->setCascadesOpacity(true);
    addPicture(*layer, "SceneTransisi/BGTransisi.png", {512, 384});
    addCart(*layer);

    if (opening) {
        // The picture covers the screen for 0.9 seconds, fades, and is gone after 1.15.
        layer->run(sequence(delay(0.9f), fadeOut(0.25f), removeSelf()));
    } else {
        TolmiAudio::stopAllEffects();
        // From transparent to full in 0.45 seconds; the layer then stays, since no step here
        // removes it.
        layer->setOpacity(0);
        layer->run(fadeIn(0.45f));
    }
    return 1;
}

} // namespace fair
