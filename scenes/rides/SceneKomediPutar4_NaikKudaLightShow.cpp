/*
 * Runs the light show that follows the last seating. buildLightShow prepares it in advance, with
 * the panel lowered, the menu disabled and the confetti off; showPanelButtonLampu then raises the
 * panel and starts the lamps, timer and fountains. While the timer runs, a key recolours the lamps
 * and plays its note. When it stops, input is frozen and the panel slides away before the result
 * appears.
 */
#include "scenes/rides/SceneKomediPutar4_NaikKuda.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

// A key's place in `lampKeys` is also its index in `lampButtons` and, plus one, the number of its
// note, so the order of the table matters.
struct LampKey {
    const char* picture;
    float x;
    Colour colour;
};

/// From the lowest note to the highest.
constexpr LampKey lampKeys[] = {
    {"ButtonLampu1Merah", 189, {255, 0, 0}},    {"ButtonLampu2Jingga", 297, {255, 102, 0}},
    {"ButtonLampu3Kuning", 404, {255, 255, 0}}, {"ButtonLampu4Hijau", 512, {153, 204, 51}},
    {"ButtonLampu5Biru", 620, {0, 204, 255}},   {"ButtonLampu6Pink", 728, {255, 0, 102}},
    {"ButtonLampu7Ungu", 835, {153, 0, 153}},
};
constexpr float keyY = 59;
/// How far below its place the panel waits.
constexpr float panelTravel = 200;

/// Each lamp keeps the rhythm that it draws here.
Action blinking()
{
    // Both pauses are drawn once, when the action is made, and not anew in each round. With the
    // two fades a round lasts between 2.05 and 4.25 seconds.
    const float dark = randomBetween(0.05f, 0.25f);
    const float lit = randomBetween(1, 3);
    return forever(fadeOut(0.5f), delay(dark), fadeIn(0.5f), delay(lit));
}

} // namespace

void SceneKomediPutar4_NaikKuda::buildLightShow()
{
    lampPanel = pictures.addTo(*this, "PanelButtonLampu", {512, 82 - panelTravel}, 15);
    lampTimer = add(make<RideTimer>(), 15);
    lampMenu = add(make<Menu>(), 15);
    lampMenu->setEnabled(false);
    for (const LampKey& key : lampKeys) {
        const Vec2 place = inLayout(key.x, keyY - panelTravel);
        // The cover goes under the panel and slides with it, whereas the button belongs to the
        // menu and is moved separately by slidePanel.
        GlobalVar::addChildFromParent(add(pictures.sprite("TutupButton"), {.at = place}), lampPanel, false);
        lampButtons.push_back(lampMenu->add(
            TolmiRes::createButton(pictures(key.picture), [this](Node* sender) { ButtonLampuCallback(sender); }),
            {.at = place}));
    }
    // Emits nothing at a rate of 0; showPanelButtonLampu turns it on by raising the rate.
    confetti =
        add(ParticleSystem::snow({.rate = 0, .life = {1.5, 1.75}, .gravity = {0, -100}, .removeWhenFinished = true}),
            {.at = inLayout(512, 531), .z = 2});
}

void SceneKomediPutar4_NaikKuda::showPanelButtonLampu()
{
    TolmiAudio::stopBackgroundMusic();
    if (TolmiAudio::isMusicEnabled())
        TolmiAudio::playBackgroundMusic("sfx/gameplay3", true);
    playEffect("sfx/cring5", true);
    every(0.25f, [this] {
        // Asked four times a second, but no hint is offered before the panel is up or after the
        // time has run out.
        if (lampMenu->isEnabled())
            hint.offer(*this, "sfx/narasi_komedi_putar5");
    });

    sparkles.stop();
    confetti->setRate(300);
    playEffect("sfx/ui_dialog");
    slidePanel(panelTravel, [this] {
        // Input has been frozen since the last rider was picked up. The keys answer from here on,
        // once the panel has arrived.
        unfreeze();
        lampMenu->setEnabled(true);
    });
    startLamps();
    lampTimer->run(sequence(popIn(0.25f, 0.5f), call([this] { lampTimer->start([this] { onTimerStopped(); }); })));
    startFireworks();
}

void SceneKomediPutar4_NaikKuda::startLamps()
{
    // The lamps were built with an opacity of 0, so they fade in first. A random pause then sets
    // them apart before the endless blinking takes over.
    for (Sprite* lamp : lamps)
        lamp->run(sequence(delay(0.25f), fadeIn(0.5f), delay(randomBetween(0.1f, 0.5f)),
                           call([lamp] { lamp->run(blinking()); })));
}

void SceneKomediPutar4_NaikKuda::startFireworks()
{
    for (const int x : {312, 512, 712}) {
        ParticleSystem* fountain = ParticleSystem::fireworks({.rate = 100,
                                                              .duration = ParticleSystem::endless,
                                                              .life = {0.5, 0.5},
                                                              .speed = {250, 200},
                                                              .colour = colours::white,
                                                              .additive = false});
        TolmiRes::setParticleTexture(fountain, "BintangBesar.png");
        add(fountain, {.at = inLayout(x, 121), .z = 2})->setCameraMask(cameraFlag);
    }
}

void SceneKomediPutar4_NaikKuda::slidePanel(float rise, std::function<void()> then)
{
    const Action slide = sineOut(moveBy(0.5f, {0, rise}));
    for (Button* button : lampButtons)
        button->run(slide);
    // The callback hangs on the panel alone, so it runs once and not for each button. A rise of
    // 200 takes the panel from -118 to 82.
    lampPanel->run(sequence(slide, call(std::move(then))));
}

void SceneKomediPutar4_NaikKuda::ButtonLampuCallback(Node* sender)
{
    const auto button = std::ranges::find(lampButtons, sender);
    if (frozen || button == lampButtons.end())
        return;
    // The fourth button has index 3: it turns every lamp green and plays `MelodiTutBesar4`.
    const auto index = static_cast<int>(button - lampButtons.begin());
    for (Sprite* lamp : lamps)
        lamp->setColour(lampKeys[index].colour);
    playEffect(format("sfx/MelodiTutBesar%d", index + 1));
}

void SceneKomediPutar4_NaikKuda::onTimerStopped()
{
    // Also ends the hints, which depend on the menu being enabled.
    lampMenu->setEnabled(false);
    onfreeze();
    slidePanel(-panelTravel, [this] { showResult(); });
}

} // namespace fair
