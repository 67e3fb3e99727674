/*
 * Builds the fishing booth and leads it from the opening to the moment when fishing may begin. The
 * constructor makes the pond, timer, rod and payment layer, then playOpening starts a chain of
 * timed steps: the rod rises, the octopus takes its place, the coins are paid, and the rod returns
 * with the timer. Touches go to the coins or the rod according to `phase`, while `frozen` refuses
 * new ones. The longer steps end in resume, which sets the next phase and lifts the freeze
 * together.
 */
#include "scenes/booths/SceneTangkapIkan1_MemancingIkan.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"

namespace fair {
namespace {

constexpr CoinPayment::Till octopusPocket{
    .coinHomes = {{{497, 476}, {646, 402}, {780, 492}, {583, 263}, {751, 263}}},
    .coinSlot = {233, 400},
    .mouth = {233, 500},
    .zInside = 1,
    .starGravity = {0, 100},
    .arrivalSound = "sfx/cring4",
    .pickSound = "sfx/coin",
    .acceptSound = "sfx/ciut2",
    .swallowSound = nullptr,
};

/// A ring of six around the last.
constexpr Vec2 holes[] = {{362, 431}, {512, 517}, {662, 431}, {661, 259}, {512, 171}, {360, 259}, {513, 344}};
// Added to the rod's starting height of -566 this gives 134, its resting height. The rod goes up,
// down and up again by this same distance, so each move must have ended before the next begins.
constexpr Vec2 rodRise{0, 700};

} // namespace

Scene* SceneTangkapIkan1_MemancingIkan::scene()
{
    return Convention::sceneOf(make<SceneTangkapIkan1_MemancingIkan>());
}

SceneTangkapIkan1_MemancingIkan::SceneTangkapIkan1_MemancingIkan()
{
    Convention::announce("SceneTangkapIkan1_MemancingIkan", Banner::Shown);
    // The figures are loaded before buildPond and buildRod create skeletons from them;
    // afterClosing unloads the same set.
    for (int design = 1; design <= fishDesigns; ++design)
        TolmiRes::preloadSkeletonData(fishFigure(design));

    pictures.addTo(*this, "BGMemancing", {512, 384});
    buildPond();
    buildTimer();
    basket = pictures.addTo(*this, "Keranjang", {970, 157});
    buildRod();
    buildPayment();
    Convention::addBackButton(*this, 10);
    playOpening();
}

void SceneTangkapIkan1_MemancingIkan::buildPond()
{
    pond = pictures.addTo(*this, "AirKolam", {512, 344});
    for (int i = 0; i < fishCount; ++i) {
        IKAN_DATA& fish = pondFish[i];
        // Hole and fish become children of the pond and turn with it, so the layout point is first
        // converted into the pond's own coordinates.
        const Vec2 at = pond->toLocal(inLayout(holes[i]));
        fish.mouthState = static_cast<MouthState>(randomInt(Shut, Gasping));
        fish.design = randomInt(1, fishDesigns);
        fish.hole = pond->add(pictures.sprite("LubangIkan"), {.at = at});
        fish.skeleton = pond->add(TolmiRes::createSkeletonByDataName(fishFigure(fish.design)),
                                  {.at = at, .rotation = randomBetween(0, 359)});
        // The mouth cycles start a quarter of a second apart, the seventh after 1.5 seconds, so
        // that the fish do not move in step.
        after(0.25f * static_cast<float>(i), [this, i] { aniIkan(i); });
    }
}

void SceneTangkapIkan1_MemancingIkan::buildTimer()
{
    // Waits unseen at 766 until handOutRod lowers it by 500. The tag lets the first grip of the
    // rod start the countdown.
    timerBar = add(pictures.sprite("TimerKosong"), {.at = inLayout(64, 766), .opacity = 0, .tag = NotStarted});
    GlobalVar::setAnchor(timerBar, {0.5, 0});
    timerBar->setCascadesOpacity(true);
    timerFill =
        timerBar->add(make<ProgressTimer>(TolmiRes::picture(pictures("TimerPenuh")), ProgressTimer::Upwards, fullTimer),
                      {.at = timerBar->size().centre(), .opacity = 0});
}

void SceneTangkapIkan1_MemancingIkan::buildRod()
{
    fishingLine = add(make<DrawNode>(), 5);
    hook = pictures.addTo(*this, "PancingKail", {895, -401}, 5);
    rod = add(pictures.sprite("Pancing"), {.at = inLayout(895, -566), .z = 5, .rotation = -45, .tag = Ready});
    hangingFish = add(TolmiRes::createSkeletonByDataName(fishFigure(2)), {.z = 4, .rotation = -180, .visible = false});

    Node* rodTip = rod->add(make<Node>(), {.at = Vec2{rod->width() / 2, rod->height() - 20}});
    rodTip->setSize({10, 10});
    physics.setGravity({0, -10000});
    rodTipBody = physics.addAnchorBody(*rodTip);
    hookBody = physics.addDynamicBody(*hook, 5);
    // The hook may swing freely within 100 of the rod's tip, but no farther, which makes the joint
    // act as a slack line.
    physics.addLimitJoint(hookBody, rodTipBody, 0, lineLength);
}

void SceneTangkapIkan1_MemancingIkan::buildPayment()
{
    // The payment layer calls checkCoins back, which decides whether the booth goes on or takes
    // another coin.
    dimLayer = add(make<CoinPayment>(octopusPocket, 5, [this] { checkCoins(); }), 10);
    octopus = dimLayer->add(pictures.sprite("GuritaKoin"),
                            {.at = inLayout(233, -355), .z = 2, .scale = Scale{0.9f, 1.1f}, .opacity = 0});
    GlobalVar::setAnchor(octopus, {0.5, 0});
}

void SceneTangkapIkan1_MemancingIkan::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    playEffect("sfx/water_stream_small", true);
    // Updates, and with them the physics and the line, start only when the transition is over. The
    // rod is up after 0.75 seconds, well before the octopus sends it down again at 2.5.
    const Action begin = call([this] {
        startUpdates();
        playEffect("sfx/narasi_tangkap_ikan1");
        backButton->run(popIn(0.25f));
        rod->run(sequence(delay(0.25f), backOut(moveBy(0.5f, rodRise))));
    });
    run(sequence(delay(TolmiGUI::showTransition(this, true)), begin, delay(0.5f), call([this] { afterOpening(); })));
}

void SceneTangkapIkan1_MemancingIkan::afterOpening()
{
    after(2, [this] { showGurita(true); });
}

void SceneTangkapIkan1_MemancingIkan::afterClosing()
{
    for (int design = 1; design <= fishDesigns; ++design)
        TolmiRes::unloadSkeletonDataByName(fishFigure(design));
    Convention::replaceWith(*this, routes::map);
}

void SceneTangkapIkan1_MemancingIkan::resume(Phase next)
{
    // The time can run out while a bite or a trip to the basket is still playing. Their last step
    // ends here and must not open the screen again.
    if (phase == Result)
        return;
    phase = next;
    unfreeze();
}

bool SceneTangkapIkan1_MemancingIkan::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    // A coin in the hand freezes the screen against a second touch. Moves and releases do not test
    // `frozen`, because the drag itself has set it.
    if (phase == Paying && dimLayer->pick(touch.location))
        onfreeze();
    else if (rodTakesTouches())
        pickRod(touch.location);
    return true;
}

void SceneTangkapIkan1_MemancingIkan::touchMoved(const Touch& touch)
{
    if (phase == Paying)
        dimLayer->drag(touch.location);
    else if (rodTakesTouches() && rod->tag() == Held)
        moveRod(touch.location);
}

void SceneTangkapIkan1_MemancingIkan::touchEnded(const Touch& touch)
{
    if (phase == Paying)
        dimLayer->release(touch.location);
    else if (rodTakesTouches() && rod->tag() == Held)
        releaseRod();
}

void SceneTangkapIkan1_MemancingIkan::showGurita(bool open)
{
    open ? greetWithOctopus() : handOutRod();
}

void SceneTangkapIkan1_MemancingIkan::greetWithOctopus()
{
    playEffect("sfx/ciut2");
    rod->run(backIn(moveBy(0.5f, -rodRise)));
    // An endless action cannot be followed by another, so the breathing is started by a call at
    // the end of the sequence.
    const Action breathe = call([this] {
        octopus->run(forever(sineInOut(scaleTo(1, {1.01f, 0.99f})), sineInOut(scaleTo(1, {0.99f, 1.01f}))));
    });
    octopus->run(sequence(delay(0.15f), PlayEffect("sfx/toing1"),
                          spawn(CoinPayment::rising(), sineOut(scaleTo(0.75f, 1))),
                          PlayEffect("sfx/narasi_tangkap_ikan2"), breathe));
    // open() gives the waiting time, after which coins can be picked.
    after(dimLayer->open(), [this] { resume(Paying); });
}

void SceneTangkapIkan1_MemancingIkan::checkCoins()
{
    // When all is paid the screen stays frozen until handOutRod has finished; otherwise the next
    // coin may be picked at once.
    if (dimLayer->isPaid())
        after(0.75f, [this] { showGurita(false); });
    else
        unfreeze();
}

void SceneTangkapIkan1_MemancingIkan::handOutRod()
{
    playEffect("sfx/narasi_tangkap_ikan3");
    playEffect("sfx/drop_paper");
    // In this phase neither the coins nor the rod answer to touches.
    phase = Between;
    dimLayer->close();
    octopus->run(CoinPayment::sinking());
    rod->run(sequence(delay(0.35f), backOut(moveBy(0.5f, rodRise))));

    // The bar starts to fade in after 0.35 + 0.15 = 0.5 seconds, so the fill appears at the same
    // moment. It does not run down before the rod is first picked up.
    timerFill->run(sequence(delay(0.5f), fadeIn(0.5f)));
    timerBar->run(sequence(delay(0.35f), PlayEffect("sfx/ciut1"), delay(0.15f),
                           spawn(sineIn(moveBy(0.5f, {0, -500})), fadeIn(0.5f)), PlayEffect("sfx/toing1"),
                           scaleTo(0.1f, {1.1f, 0.8f}), elasticOut(scaleTo(0.75f, 1))));
    run(sequence(delay(4.5f), PlayEffect("sfx/narasi_tangkap_ikan4"), call([this] { resume(Fishing); })));
}

} // namespace fair
