/*
 * Runs the main menu from its entrance to the change of scene and answers taps on the title, the
 * characters and the cart. Two guards hold input back: `frozen` while the entrance plays or a
 * dialog moves, and TolmiGUI::STATE_DIALOG while a dialog is up. Beyond these, each tappable
 * figure carries its own busy mark in its tag, so one can react while another is still busy.
 * Departure runs from leaveFor through playClosing to afterClosing, which reads the choice from
 * exitTarget.
 */
#include "scenes/frontend/SceneMenu.h"

#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/ads/TolmiAds.h"
#include "library/ads/TolmiCrossAdsSide.h"
#include "scenes/frontend/SceneKhususOrangTua.h"
#include "scenes/frontend/SceneTokoTolmi.h"

namespace fair {
namespace {

struct Act {
    const char* voice;
    const char* animation;
};

// What a character can do: the loop it returns to, two answers to a tap, one of them drawn at
// random, and the act its timer may bring.
struct Repertoire {
    const char* idle;
    Act tapped[2];
    Act surprise;
};

constexpr Repertoire hemboActs{"MenuIdle",
                               {{"sfx/menu_hembo_tertawa", "MenuKlik1"}, {"sfx/menu_hembo_marah", "MenuKlik2"}},
                               {"sfx/menu_hembo_haa", "MenuAuto"}};
constexpr Repertoire quenloActs{"Idle",
                                {{"sfx/menu_quenlo_yiha", "Klik1"}, {"sfx/menu_quenlo_hahaha2", "Klik2"}},
                                {"sfx/menu_quenlo_ehem2", "Auto"}};

/// One of the narrator's three invitations, lasting until it has been said.
Action invitation(int number)
{
    // Indexed by number - 1, so number must be 1 to 3. The delays give the sequence its length,
    // which aniTitle relies on; the third invitation has a second line and lasts 4.25 + 2.75 = 7
    // seconds.
    constexpr float seconds[] = {4.3f, 5.1f, 4.25f};
    const Action line = sequence(PlayEffect(format("sfx/title_sub%d", number)), delay(seconds[number - 1]));
    return number == 3 ? sequence(line, PlayEffect("sfx/title_sub3_add"), delay(2.75f)) : line;
}

Action wobble()
{
    // Ends stretched at {1.1, 0.9}, so the caller has to follow it with a scale back to 1.
    return sequence(scaleTo(0.15f, {1.1f, 0.9f}), scaleTo(0.2f, {0.9f, 1.1f}), scaleTo(0.25f, {1.1f, 0.9f}));
}

} // namespace

Scene* SceneMenu::scene()
{
    return Convention::sceneOf(make<SceneMenu>());
}

SceneMenu::SceneMenu()
{
    Convention::announce("SceneMenu", Banner::Hidden);
    TolmiAds::showInterstitial(false);
    // This state outlives the scene, and a leftover dialog code would make touchBegan refuse
    // touches.
    TolmiGUI::STATE_DIALOG = TolmiGUI::NoDialog;

    // The nodes must exist before the lines below use them: the characters for their idle loops
    // and timers, the buttons for the entrance that playOpening starts.
    addScenery();
    addConfetti();
    addBalloons();
    addButtons();
    hembo->play(hemboActs.idle, Loop::Forever);
    quenlo->play(quenloActs.idle, Loop::Forever);
    aniChara(hembo, false);
    aniChara(quenlo, false);
    TolmiCrossAdsSide::add(this, TolmiCrossAdsSide::LEFT, 1);
    playOpening();
}

void SceneMenu::playOpening()
{
    onfreeze();
    playEffect("sfx/crowdy", true);
    TolmiCrossAdsSide::setVisible(this, false);
    // Reading and clearing in one step means a request left by another scene is served once and
    // not again on the next visit.
    if (std::exchange(TolmiGUI::NEED_TO_STOP, false))
        TolmiAudio::stopBackgroundMusic();
    if (std::exchange(TolmiGUI::NEED_TRANSITION, false))
        after(TolmiGUI::showTransition(this, true), [this] { showStarter(); });
    else
        showStarter();
}

bool SceneMenu::touchBegan(const Touch&)
{
    // touchEnded has no guard of its own and relies on this refusal.
    return !frozen && TolmiGUI::STATE_DIALOG == TolmiGUI::NoDialog;
}

void SceneMenu::touchEnded(const Touch& touch)
{
    const auto hits = [&touch](const Node* node) { return node->boundingBox().contains(touch.location); };
    // The first match wins where boxes overlap, in the order title, hembo, quenlo, cart.
    if (hits(title))
        aniTitle();
    else if (hits(hembo))
        aniChara(hembo, true);
    else if (hits(quenlo))
        aniChara(quenlo, true);
    else if (hits(cart))
        aniCart();
}

void SceneMenu::aniTitle()
{
    if (title->tag() != Attentive)
        return;
    title->setTag(Reacting);
    playEffect("sfx/title");
    // The wobble is over long before the voices are, so the tag is reset by the second sequence:
    // 3.8 seconds for the title plus 4.3 to 7 for the invitation keep it busy for 8.1 to 10.8
    // seconds.
    title->run(sequence(wobble(), elasticOut(scaleTo(0.75f, 1))));
    // It leaves `frozen` alone: by its end a dialog may be moving, and a tap then would leave that dialog stuck.
    run(sequence(delay(3.8f), call(TolmiAudio::playMainTheme), invitation(randomInt(1, 3)),
                 call([this] { title->setTag(Attentive); })));
}

void SceneMenu::aniChara(Skeleton* character, bool tapped)
{
    if (!tapped) {
        // Rescheduled before the draw and the tag check, so the timer goes on even when this turn
        // brings nothing.
        after(randomBetween(3, 10), [=, this] { aniChara(character, false); });
        if (randomInt(1, 3) != 3)
            return;
    }
    if (character->tag() != Attentive)
        return;

    const Repertoire& acts = character == hembo ? hemboActs : quenloActs;
    const Act& act = tapped ? acts.tapped[randomInt(0, 1)] : acts.surprise;
    character->setTag(Reacting);
    playEffect(act.voice);
    if (tapped)
        character->setTimeScale(1.2f);
    character->restart(act.animation);
    // The idle loop starts once the act has played out, and only then may the character react
    // again.
    character->queue(acts.idle, Loop::Forever).onStart([character] { character->setTag(Attentive); });
}

void SceneMenu::aniCart()
{
    if (cart->tag() != Attentive)
        return;
    cart->setTag(Reacting);
    playEffect("sfx/toing1");
    // Ends the endless breathing left by the entrance or an earlier tap, which would pull at the
    // same scale as the wobble.
    cart->stopAllActions();
    // An early tap finds it still leaning from its entrance.
    cart->setSkew({});
    // The tag is reset before the endless part, since nothing placed after it in the sequence
    // would be reached.
    cart->run(sequence(wobble(), sineOut(scaleTo(0.5f, 1)), call([this] { cart->setTag(Attentive); }),
                       forever(sineInOut(scaleTo(2, {1, 1.09f})), sineInOut(scaleTo(2, {1, 0.99f})))));
}

void SceneMenu::leaveFor(Exit target)
{
    if (frozen)
        return;
    // Set before playClosing, which may go straight on to afterClosing.
    exitTarget = target;
    playClosing();
    playEffect("sfx/touch");
}

void SceneMenu::playClosing()
{
    if (!Convention::beginClosing(*this))
        return;
    GlobalVar::layerCleanup(this);
    TolmiAudio::playMainTheme();
    if (exitTarget == ToTicketBooth)
        Convention::leaveThroughTransition(*this);
    else
        afterClosing();
}

void SceneMenu::afterClosing()
{
    // showStarter closes a transition only when the last scene was the map, so a menu reached from
    // the parents' area or the store must not find that value still set.
    TolmiGUI::LAST_SCENE = TolmiGUI::FromElsewhere;
    TolmiGUI::STATE_DIALOG = TolmiGUI::NoDialog;
    switch (exitTarget) {
    case ToParents: return Convention::replaceWith(*this, SceneKhususOrangTua::scene, Transition::fade());
    case ToStore: return Convention::replaceWith(*this, SceneTokoTolmi::scene, Transition::fade());
    case ToTicketBooth: return Convention::replaceWith(*this, routes::ticketBooth);
    }
}

} // namespace fair
