/*
 * Shows the two language buttons, records the choice and hands over to SceneOpening. The pieces
 * slide in one after another, and a tap makes them slide out in the same direction. `frozen`
 * refuses taps during the first half second and again from the moment a choice is made.
 */
#include "scenes/frontend/SceneBahasa.h"

#include "engine/platform/Store.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/frontend/SceneOpening.h"

namespace fair {
namespace {

/// Everything comes in from the right by this much, and goes out to the left by as much again.
constexpr Vec2 slide{-300, 0};

Placement waitingAt(float y)
{
    // Subtracting `slide` starts the piece 300 to the right of the centre, so the move by `slide`
    // in `slideIn` ends exactly on it.
    return {.at = Vec2{windowCentre().x, y} - slide, .opacity = 0};
}

Action slideIn(float after)
{
    return sequence(delay(after), spawn(fadeIn(0.5f), backOut(moveBy(0.5f, slide))));
}

void slideOut(Node* node, float after)
{
    // A quick finger chooses while the buttons are still fading in.
    node->stopAllActions();
    node->run(sequence(delay(after), spawn(fadeOut(0.25f), sineIn(moveBy(0.25f, slide)))));
}

} // namespace

Scene* SceneBahasa::scene()
{
    return Convention::sceneOf(make<SceneBahasa>());
}

SceneBahasa::SceneBahasa()
{
    Convention::announce("SceneBahasa", Banner::Hidden);
    add(make<ColourLayer>(colours::white));
    panel = add(TolmiRes::createSprite("SceneBahasa/PanelBahasa.png"), waitingAt(384));
    title = add(TolmiRes::createSprite("SceneBahasa/TextPilihBahasa.png"), waitingAt(484));

    buttonMenu = add(make<Menu>());
    const Callback choose = [this](Node* sender) { ButtonBahasaCb(sender); };
    indonesianButton = buttonMenu->add(TolmiRes::createButton("SceneBahasa/ButtonBahasa.png", choose), waitingAt(344));
    englishButton = buttonMenu->add(TolmiRes::createButton("SceneBahasa/ButtonEnglish.png", choose), waitingAt(254));
    playOpening();
}

void SceneBahasa::playOpening()
{
    frozen = true;
    panel->run(sequence(delay(0.25f), PlayEffect("sfx/cring2"), slideIn(0)));
    title->run(slideIn(0.35f));
    indonesianButton->run(slideIn(0.5f));
    englishButton->run(slideIn(0.65f));
    // Taps count from 0.5 s on, although the English button settles only at 0.65 + 0.5 = 1.15 s.
    after(0.5f, [this] { afterOpening(); });
}

void SceneBahasa::ButtonBahasaCb(Node* sender)
{
    if (frozen)
        return;
    store().setBool("bLang", false);
    // Any sender but the English button selects Indonesian.
    GlobalVar::setLanguage(sender == englishButton ? GlobalVar::English : GlobalVar::Indonesian);
    playClosing();
    playEffect("sfx/touch1");
}

void SceneBahasa::playClosing()
{
    frozen = true;
    buttonMenu->setEnabled(false);
    slideOut(panel, 0);
    slideOut(indonesianButton, 0.1f);
    slideOut(englishButton, 0.12f);
    slideOut(title, 0.15f);
    // The title finishes last, at 0.15 + 0.25 = 0.4 s, so all pieces are gone before the scene is
    // replaced.
    after(0.5f, [this] { afterClosing(); });
}

void SceneBahasa::afterClosing()
{
    Convention::replaceWith(*this, SceneOpening::scene);
}

} // namespace fair
