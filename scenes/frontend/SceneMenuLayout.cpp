// What the main menu is made of, and how it arrives.

#include "scenes/frontend/SceneMenu.h"

#include "library/Layout.h"
#include "library/Overlay.h"
#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "library/ads/Promotion.h"
#include "library/ads/TolmiCrossAdsSide.h"
#include "scenes/common/Motions.h"
#include "scenes/frontend/Entrances.h"

namespace fair {
namespace {

/// Before the entrance the title and the characters wait above their places, and the cart to the right of its own.
constexpr Vec2 lift{0, 200};
// Both offsets are added when the node is built and taken off by its entrance. The cart uses this
// one in addScenery and rollCartIn, so changing it here keeps its landing place.
constexpr Vec2 runUp{300, 0};

// Expects a character that is transparent and raised by `lift`. With `after` at 0.2 it touches
// down at 0.45 seconds and has sprung into its landed scale at 0.95.
void dropIn(Skeleton* character, float after, Scale landed)
{
    character->run(sequence(delay(after), PlayEffect("sfx/bubble"), spawn(fadeIn(0.25f), sineIn(moveBy(0.25f, -lift))),
                            PlayEffect("sfx/ciut3"), elasticOut(scaleTo(0.5f, landed))));
}

/// A button's call for attention.
Action beat()
{
    return sequence(scaleTo(0.15f, 1.2f), backOut(scaleTo(0.25f, 1)));
}

} // namespace

void SceneMenu::addScenery()
{
    // The Attentive tag matters as much as the place: aniTitle and aniChara ignore a node without
    // it.
    const auto waitingAbove = [](Vec2 place, Scale scale) {
        return Placement{.at = inLayout(place) + lift, .scale = scale, .opacity = 0, .tag = Attentive};
    };
    add(TolmiRes::createSprite("SceneMenu/BGMenu.png"), {.at = inLayout(512, 384)});

    cart = add(TolmiRes::createSprite("SceneMenu/GerobakArumManis.png"),
               {.at = inLayout(1005, 306), .opacity = 0, .tag = Attentive});
    wheel = TolmiRes::createSprite("GerobakArumManisRoda.png");
    wheel->setPosition(inLayout(1053, 187));
    // The wheel's place is given in the same layout coordinates as the cart's, so it is attached
    // while the cart stands at its final place. Only then is the cart shifted, taking the wheel
    // along.
    GlobalVar::addChildFromParent(wheel, cart, false);
    // Anchored at the bottom centre, the cart stretches and leans from the ground up.
    GlobalVar::setAnchor(cart, {0.5f, 0});
    // Lets the wheel fade in with the cart, as only the cart runs a fade.
    cart->setCascadesOpacity(true);
    cart->shift(runUp);

    hembo = add(TolmiRes::createSkeletonByDataName("Hembo", 0.5f), waitingAbove({203, 202}, {0.7f, 0.5f}));
    quenlo = add(TolmiRes::createSkeletonByDataName("Quenlo", 0.3f), waitingAbove({815, 202}, {-1.1f, 0.95f}));
    title = add(TolmiRes::createSprite(localised("TitleGame.png")), waitingAbove({511, 608}, 1));
}

void SceneMenu::addConfetti()
{
    for (int i = 1; i <= 12; ++i) {
        ParticleSystem* confetti = ParticleSystem::rain(
            {.rate = 10, .life = {1.5f, 2}, .speed = {50, 70}, .startSpin = 130, .colour = colours::white});
        TolmiRes::setParticleTexture(confetti, format("particles/Partikel%d.png", i), true);
        // Twelve emitters at steps of an eleventh of the width: in a window 1100 wide they stand
        // at 100, 200 and so on, the last at 1200, one step past the right edge.
        add(confetti, {.at = Vec2{GlobalVar::winSize.x / 11 * i, 770}, .scale = 4});
    }
}

void SceneMenu::addBalloons()
{
    std::vector<ParticleSystem*> streams;
    for (const char* picture : {"SceneMap/BalonBiru.png", "SceneMap/BalonKuning.png", "SceneMap/BalonMerah.png"}) {
        ParticleSystem* stream = ParticleSystem::rain({.rate = 20,
                                                       .spread = {300, 10},
                                                       .life = {1.5f, 2},
                                                       .speed = {20, 20},
                                                       .angle = 80,
                                                       .gravity = {5, 2},
                                                       .colour = colours::white});
        TolmiRes::setParticleTexture(stream, picture);
        streams.push_back(add(stream, {.at = Vec2{windowCentre().x, 0}, .scale = 15}));
    }

    // The first puff ends the steady stream that greets the child.
    const auto flowAt = [streams](float rate) {
        return call([streams, rate] {
            for (ParticleSystem* stream : streams)
                stream->setRate(rate);
        });
    };
    // Once a second there is a one in three chance of a puff: a quarter of a second at rate 10,
    // some two or three balloons from each stream, then none.
    every(1, [this, puff = sequence(flowAt(10), delay(0.25f), flowAt(0))] {
        if (randomInt(1, 3) == 3)
            run(puff);
    });
}

void SceneMenu::addButtons()
{
    // One menu holds all four buttons, so holdForDialog and settleOn can switch them together.
    buttonMenu = add(make<Menu>(), 1);
    const auto addButton = [this](const char* picture, void (SceneMenu::*callback)(Node*), const Placement& placement) {
        return buttonMenu->add(TolmiRes::createButton(picture, std::bind_front(callback, this)), placement);
    };
    starsButton =
        addButton("ButtonBintang.png", &SceneMenu::ButtonBintangCallback, {.at = fromRight(974, 712), .opacity = 0});
    settingsButton =
        addButton("SceneMenu/ButtonSetting.png", &SceneMenu::ButtonSettingCallback, zoomedAt(fromRight(974, 608)));
    storeButton = addButton("SceneMenu/ButtonQuenloStore.png", &SceneMenu::ButtonQuenloStoreCallback,
                            zoomedAt(inLayout(411, 256)));
    playButton = addButton("SceneMenu/ButtonPlay.png", &SceneMenu::ButtonPlayCallback, zoomedAt(inLayout(612, 256)));

    Sprite* adMark = promotion::adMark(0.7f);
    adMark->setZ(5);
    GlobalVar::addChildNodeToButton(adMark, storeButton, false, 0, 40);

    starCounter = TolmiRes::createLabel("", overlay::fittedText(100, {35, 35}, {89, 0, 0}));
    // The label starts empty and takes the stored total, the same way getXpListnener refreshes it.
    GlobalVar::setLabelWithValue(starCounter, TolmiDB::getUserXP());
    GlobalVar::addChildFromParent(starCounter, starsButton, true);
}

void SceneMenu::showStarter()
{
    TolmiCrossAdsSide::setVisible(this, true);
    const bool fromMap = TolmiGUI::LAST_SCENE == TolmiGUI::FromMap;
    // Coming from the map, a transition still covers the menu, and closing it takes the returned
    // time. Input opens 1.5 seconds after that, or 1.5 seconds from now without one.
    const float clearing = fromMap ? TolmiGUI::closeDialog(this, TolmiGUI::DIALOG_TRANSITION) : 0;
    after(clearing + 1.5f, [this] { afterOpening(); });

    // The entrances start at once and don't wait for the transition to clear.
    dropIn(hembo, 0.2f, 0.6f);
    // The X scale is negative both before and after landing, so the mirrored character doesn't
    // flip on the way.
    dropIn(quenlo, 0.42f, {-1, 1});
    dropTitle();
    starsButton->run(zoomIn(0.35f));
    settingsButton->run(zoomIn(0.4f));
    // This loop lasts 1.5 + 0.4 + 0.5 seconds and the play button's 2 + 0.4. Both make 2.4, so the
    // two beats keep their distance; changing one delay alone would let them drift together.
    storeButton->run(sequence(zoomIn(0.65f), forever(delay(1.5f), beat(), delay(0.5f))));
    playButton->run(sequence(zoomIn(0.75f), forever(delay(2), beat())));
    rollCartIn();
}

// The title lands after 0.6 seconds and then calls aniTitle itself. That call looks at the tag and
// not at `frozen`, so the title is read out during the entrance and taps on it do nothing until
// the invitation is over.
void SceneMenu::dropTitle()
{
    // It falls 10 too far, so that it bobs about its place.
    title->run(sequence(delay(0.35f), spawn(fadeIn(0.25f), sineOut(moveBy(0.25f, {0, -210}))),
                        call([this] { aniTitle(); }), drift(2, {0, 20})));
}

void SceneMenu::rollCartIn()
{
    // Two turns anticlockwise, with the same delay, length and easing as the cart's move to the
    // left, so that the wheel seems to roll. Change these together with the line below.
    wheel->run(sequence(delay(0.75f), sineOut(rotateBy(0.5f, -720))));
    // The move ends at 1.25 seconds, before input opens at 1.5 at the earliest, so a tap that
    // stops these actions can't strand the cart off its place. The lean lasts until 2.2 seconds,
    // so a tap can interrupt that.
    cart->run(sequence(delay(0.75f), PlayEffect("sfx/brake"), spawn(sineOut(moveBy(0.5f, -runUp)), fadeIn(0.25f)),
                       skewTo(0.2f, {-5, 0}), elasticOut(skewTo(0.75f, {})),
                       forever(sineInOut(scaleTo(1.5f, {1, 1.05f})), sineInOut(scaleTo(1.5f, {1, 0.99f})))));
}

} // namespace fair
