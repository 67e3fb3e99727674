/*
 * Runs the scrolling fair map, from which the attractions, the star shop and the menu are reached.
 * `touchBegan`, `touchMoved` and `touchEnded` tell a drag from a fling and a tap, and `tapAt`
 * passes a tap to a balloon fence, a visitor or an attraction. `update` keeps page buttons, lamps,
 * wheel, visitors and narration current in each frame. Every exit stores `exitTarget` first and
 * then goes through `playClosing` to `afterClosing`, which chooses the next scene. Timers started
 * on the layer end with `interrupt`, so what has to survive it runs on another node.
 */
#include "scenes/frontend/SceneMap.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "library/ads/TolmiAds.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

/// A touch that is shorter than this flings the map, and one that travels less than that is a tap.
constexpr float flingSeconds = 0.15f;
constexpr float tapTravel = 10;

/// The same in both languages.
constexpr float narrationSeconds[] = {5.25f, 4, 4.75f};

// One round takes 1.6 s of wiggling, 0.25 s to straighten up, a rest of 1 s, 0.8 s of pulsing and
// another rest of 1 s, 4.65 s in all.
Action callForAttention()
{
    return forever(repeat(4, sequence(rotateTo(0.2f, 10), rotateTo(0.2f, -10))), backOut(rotateTo(0.25f, 0)), delay(1),
                   repeat(2, sequence(scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1))), delay(1));
}

ParticleSystem* buttonSparkle()
{
    return ParticleSystem::flower({.rate = 300,
                                   .duration = ParticleSystem::endless,
                                   .spread = {10, 10},
                                   .life = {0.75, 1},
                                   .speed = {50, 50},
                                   .gravity = {0, -100},
                                   .removeWhenFinished = true});
}

void offer(Button& button, bool offered)
{
    button.setEnabled(offered);
    button.setVisible(offered);
}

} // namespace

Scene* SceneMap::scene()
{
    return Convention::sceneOf(make<SceneMap>());
}

SceneMap::SceneMap()
{
    Convention::announce("SceneMap", Banner::Hidden);
    TolmiAds::showInterstitial(false);

    mapContainer = add(make<Layer>(), {.tag = Ready});
    buildScenery();
    buildAttractions();
    buildVisitors();
    buildButtons();
    buildEmitters();
    // Comes last, because it starts the updates, and these use the buttons, lamps and visitors
    // built above.
    playOpening();
}

void SceneMap::buildAttractions()
{
    // The position of a row is the number of the attraction: it selects the stored state here, the
    // entry in `listWahana` and later the route. Moving a row would connect a picture with another
    // attraction's state and scene.
    static constexpr struct {
        Sprite* (SceneMap::*build)(bool decorated);
        const char* title;
        float seconds;
    } attractions[wahana::Count] = {
        {&SceneMap::buildCottonCandy, "sfx/narasi_arum_manis_title", 1.25f},
        {&SceneMap::buildBarbecue, "sfx/narasi_bbq_title", 1.3f},
        {&SceneMap::buildClawMachine, "sfx/narasi_claw_machine_title", 1.25f},
        {&SceneMap::buildRingToss, "sfx/narasi_souvenir_title", 1.15f},
        {&SceneMap::buildFishing, "sfx/narasi_tangkap_ikan_title", 1.65f},
        {&SceneMap::buildFerrisWheel, "sfx/narasi_bianglala_title", 1.5f},
        {&SceneMap::buildPopcorn, "sfx/narasi_popcorn_title", 1},
        {&SceneMap::buildHauntedHouse, "sfx/narasi_rumah_hantu_title", 1.6f},
        {&SceneMap::buildCarousel, "sfx/narasi_komedi_putar_title", 1.75f},
        {&SceneMap::buildPedalTrain, "sfx/narasi_odong_odong_title", 1.35f},
        {&SceneMap::buildDolphinShow, "sfx/narasi_lumba_lumba_title", 1.5f},
        {&SceneMap::buildPirateShip, "sfx/narasi_kora_kora_title", 1.5f},
    };
    for (int index = 0; const auto& [build, title, seconds] : attractions) {
        Sprite* icon = (this->*build)(TolmiDB::getWahanaState(index++) == WAHANA_IN_USE);
        listIconWahana.emplace_back(icon);
        listWahana.push_back({seconds, title, icon});
    }
}

void SceneMap::buildButtons()
{
    // Outside `mapContainer`, so the buttons stay in place while the map scrolls.
    buttonMenu = add(make<Menu>(), 1);
    const auto addButton = [this](const char* picture, auto callback, Vec2 at, float scale) {
        return buttonMenu->add(TolmiRes::createButton(picture, std::bind_front(callback, this)),
                               {.at = at, .scale = scale});
    };
    buttonDressUp = addButton("SceneMap/ButtonDressUp.png", &SceneMap::ButtonDressUpCallback, {145, 714}, 0);
    buttonHome = addButton("ButtonHome.png", &SceneMap::ButtonHomeCallback, {53, 714}, 0);
    buttonHiasan = addButton("SceneMap/ButtonHiasan.png", &SceneMap::ButtonHiasanCallback, fromRight(976, 697), 0);
    // The two page buttons start at full size, because `checkPage` shows and hides them instead of
    // an entrance.
    buttonNext = addButton("SceneMap/ButtonNext.png", &SceneMap::ButtonNextCallback, fromRight(970, 384), 1);
    buttonPrev = addButton("SceneMap/ButtonPrev.png", &SceneMap::ButtonPrevCallback, {55, 384}, 1);
}

void SceneMap::playOpening()
{
    onfreeze();
    // Set when an attraction is entered and used up here, so the music is stopped only once before
    // the main theme starts.
    if (std::exchange(TolmiGUI::NEED_TO_STOP, false))
        TolmiAudio::stopBackgroundMusic();
    TolmiAudio::playMainTheme();
    startUpdates();
    idRamai = TolmiAudio::playEffectLoop("sfx/crowdy");

    const float transition = TolmiGUI::showTransition(this, true);
    after(transition, [this] {
        aniTitle();
        buttonHome->run(popIn(0.15f));
        buttonDressUp->run(popIn(0.25f));
    });
    after(transition + 0.5f, [this] { afterOpening(); });
    // The attention call never ends, so it has to be the last step of the sequence.
    buttonHiasan->run(sequence(popIn(transition),
                               call([this] { add(buttonSparkle(), {.at = buttonHiasan->position()}); }),
                               callForAttention()));
}

void SceneMap::update(float)
{
    if (!isNarasi)
        narrate(randomBetween(8, 12));
    checkPage();
    // The lower lamp shows exactly when the upper one is hidden, so a pair blinks in turn. Pairs
    // without a lower lamp are passed over.
    for (const auto& [lower, upper] : {LampPair{lampuPopCorn1, lampuPopCorn2}, lampuHias2, lampuHias1})
        if (lower)
            lower->setVisible(!upper->isVisible());
    keepWheelOnStand();
    arrangeVisitors();
}

// Narration

void SceneMap::aniTitle()
{
    idNarasi = playEffect("sfx/narasi_map_title");
    after(1, [this] { narrate(5); });
}

void SceneMap::narrate(float pause)
{
    isNarasi = true;
    const int number = randomInt(1, 3);
    idNarasi = playEffect(format("sfx/narasi_map%d", number));
    // The pause counts from the end of the recording: number 2 with a pause of 8 gives 4 + 8 = 12
    // s before `update` may start the next one.
    after(narrationSeconds[number - 1] + pause, [this] { isNarasi = false; });
}

void SceneMap::interrupt()
{
    // Cancels every timer and sequence running on the layer, not just the narration's.
    stopAllActions();
    TolmiAudio::stop(idNarasi);
}

// Scrolling

Action SceneMap::scrollTo(float seconds, float x)
{
    // `farEnd` is negative: the map lies at 0 on the first page and moves left from there, so the
    // clamp keeps it from showing anything beyond either end.
    return moveTo(seconds, {std::clamp(x, farEnd, 0.f), 0});
}

int SceneMap::checkPage()
{
    offer(*buttonNext, mapContainer->x() > farEnd + 10);
    offer(*buttonPrev, mapContainer->x() < -10);
    // Reads the visibility that the two calls above have just set. Page 1 stands for every
    // position that is clear of both ends.
    currentPage = !buttonNext->isVisible() ? lastPage : buttonPrev->isVisible() ? 1 : 0;
    return currentPage;
}

void SceneMap::updatePage(int page)
{
    onfreeze();
    // Moves add up: a fling that is still gliding would carry the map past its end.
    mapContainer->stopAllActions();
    mapContainer->run(sequence(sineOut(scrollTo(0.5f, -pageWidth * page)), call([this] { unfreeze(); })));
}

void SceneMap::turnPage(int direction)
{
    if (frozen)
        return;
    currentPage = std::clamp(currentPage + direction, 0, lastPage);
    updatePage(currentPage);
    playEffect("sfx/touch");
}

bool SceneMap::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    touchStartX = touchLastX = touch.location.x;
    // The finger catches a gliding map.
    mapContainer->stopAllActions();
    mapContainer->setTag(Held);
    isFling = true;
    // Runs on `bgMap1`, apart from the layer's own timers and from the map's movement, so that
    // stopping either does not leave the fling flag set.
    bgMap1->after(flingSeconds, [this] { isFling = false; });
    return true;
}

void SceneMap::touchMoved(const Touch& touch)
{
    // `touchLastX` follows the finger even when the move is refused. A step past an end is
    // dropped, not shortened: from -3, a drag of 5 would give 2, so the map stays at -3.
    const float dragged = mapContainer->x() + touch.location.x - std::exchange(touchLastX, touch.location.x);
    if (mapContainer->tag() == Held && dragged >= farEnd && dragged <= 0)
        mapContainer->setX(dragged);
}

void SceneMap::touchEnded(const Touch& touch)
{
    const float travel = touch.location.x - std::exchange(touchStartX, touch.location.x);
    mapContainer->setTag(Ready);
    if (std::exchange(isFling, false)) {
        // Without this, the timer of a short touch could end the fling of the next one too early.
        bgMap1->stopAllActions();
        // Glides on by half the finger's travel, so a quick swipe of 200 adds 100 to what was
        // dragged, within the limits of `scrollTo`.
        mapContainer->run(exponentialOut(scrollTo(0.5f, mapContainer->x() + travel / 2)));
    }
    // The back key may have closed the map under the finger.
    if (!frozen && std::abs(travel) < tapTravel)
        tapAt(mapContainer->toLocal(touch.location));
}

// Taps

void SceneMap::tapAt(Vec2 place)
{
    // The first hit wins: fences come before visitors, and visitors before the attractions behind
    // them.
    for (const BalloonFence& balloons : pagarBalon)
        if (balloons.fence->boundingBox().contains(place))
            return animTouchWahana(balloons.fence);
    if (tapVisitorAt(place))
        return;
    for (int index = 0; index < wahana::Count; ++index)
        if (listWahana[index].iconWahana->boundingBox().contains(place)) {
            onfreeze();
            exitTarget = ToAttraction + index;
            // Must precede `run`, since it would stop the entering sequence as well.
            interrupt();
            run(enterAttraction(index));
            return;
        }
}

void SceneMap::animTouchWahana(Sprite* picture)
{
    const auto balloons = std::ranges::find(pagarBalon, picture, &BalloonFence::fence);
    const bool isFence = balloons != pagarBalon.end();
    // While the blue balloon is still moving, another tap on its fence is ignored.
    if (isFence && balloons->blue->actionCount() > 0)
        return;

    picture->run(sequence(scaleTo(0.2f, {1, 0.95f}), elasticOut(scaleTo(0.75f, 1))));
    if (isFence) {
        playEffect("sfx/bubble");
        playEffect("sfx/bubble_pop");
        flyBalloons(*balloons);
    } else {
        TolmiGUI::NEED_TO_STOP = true;
        playEffect("sfx/toing1");
        playEffect("sfx/cring4");
    }
}

// Bounces the picture, speaks the title and closes the map once the title has had its time. For
// the cotton candy that is 0.5 + 1.25 = 1.75 s after the tap.
Action SceneMap::enterAttraction(int wahanaIndex)
{
    const WAHANA_DATA& attraction = listWahana[wahanaIndex];
    return sequence(call([this, icon = attraction.iconWahana] { animTouchWahana(icon); }), delay(0.5f),
                    PlayEffect(attraction.pathNarasi), delay(attraction.delayNarasi), call([this] { playClosing(); }));
}

void SceneMap::ButtonHiasanCallback(Node*)
{
    if (frozen)
        return;
    playEffect("sfx/cring6");
    playEffect("sfx/cheers");
    celebrate();
    // The button times its own rest, because a tap on a visitor stops whatever the layer is running.
    buttonHiasan->setEnabled(false);
    buttonHiasan->after(4, [this] { buttonHiasan->setEnabled(true); });
}

// Leaving

void SceneMap::ButtonHomeCallback(Node*)
{
    if (frozen)
        return;
    exitTarget = ToMenu;
    playClosing();
    playEffect("sfx/touch");
}

void SceneMap::ButtonDressUpCallback(Node*)
{
    if (frozen)
        return;
    exitTarget = ToStarShop;
    playClosing();
    playEffect("sfx/touch");
    playEffect("sfx/narasi_dress_up_title");
}

void SceneMap::playClosing()
{
    if (!Convention::beginClosing(*this))
        return;
    // When an attraction is entered, this also stops the sequence that made the call, which loses
    // nothing because closing is its last step.
    interrupt();
    Convention::leaveThroughTransition(*this);
}

void SceneMap::afterClosing()
{
    TolmiGUI::STATE_DIALOG = TolmiGUI::NoDialog;
    // Values from `ToAttraction` up carry the attraction's number, so `ToAttraction` + 3 opens
    // number 3, the ring toss. Returning here keeps `NEED_TO_STOP` set, while the other exits
    // clear it.
    if (exitTarget >= ToAttraction)
        return Convention::replaceWith(*this, [this] { return routes::attraction(exitTarget - ToAttraction); });

    TolmiGUI::NEED_TO_STOP = false;
    if (exitTarget == ToMenu) {
        TolmiGUI::NEED_TRANSITION = true;
        TolmiGUI::LAST_SCENE = TolmiGUI::FromMap;
    }
    Convention::replaceWith(*this, exitTarget == ToMenu ? routes::menu : routes::starShop);
}

} // namespace fair
