/*
 * Runs the barbecue stall's customers one after another and hands each touch to the step that is
 * in progress. generatePelanggan brings a customer in, takeOrder chooses the number of skewers and
 * opens the first phase, and the cooking and payment steps then advance the phase until the
 * customer leaves and generatePelanggan is called again. The phase decides what a touch may pick
 * up, and hold carries the thing between touchBegan, touchMoved and touchEnded. After three
 * customers the result is shown.
 */
#include "scenes/foodstalls/SceneBBQ1Kedai.h"

#include "library/CustomVar.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "scenes/common/Children.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

namespace fair {
namespace {

constexpr Vec2 pileOfSkewers[] = {{94, 98}, {144, 97}, {186, 102}, {124, 113}, {167, 99}};
// Shared by the grill and its flames, so that they stay aligned.
constexpr Vec2 grill{512, 92};

} // namespace

Scene* SceneBBQ1Kedai::scene()
{
    return Convention::sceneOf(make<SceneBBQ1Kedai>());
}

SceneBBQ1Kedai::SceneBBQ1Kedai() : customerDeck(shuffledCharacters())
{
    Convention::announce("SceneBBQ1Kedai", Banner::Shown);
    // Everything that moves when the view goes to the drawer hangs on this layer. The back button
    // is added to the scene itself and stays where it is.
    gameLayer = add(make<Layer>());
    buildStall();
    Convention::addBackButton(*this, 0);
    playOpening();
}

void SceneBBQ1Kedai::buildStall()
{
    Layer& stall = *gameLayer;
    pictures.addTo(stall, "BGBBQ1", {512, 384}, -5);
    // One skeleton serves all customers. It is empty until generatePelanggan loads a character
    // into it.
    customer = stall.add(make<Skeleton>(), -1);
    orderBubble = stall.add(TolmiRes::createSprite("BalonKata.png"), {.at = inLayout(662, 464), .scale = 0});
    pictures.addTo(stall, "BGBBQ2", {512, 384});
    // Centred 768 below the stall's own centre, which is exactly how far stepBayar raises the
    // layer.
    moneyBackground = pictures.addTo(stall, "BGSerahkanUang", {512, -384});
    GlobalVar::addChildFromParent(pictures.sprite("LaciBuka"), moneyBackground, 0, -143);

    pictures.addTo(stall, "Panggangan1", grill);
    for (const char* flame : {"Panggangan2", "Panggangan3", "Panggangan4"})
        flames.push_back(stall.add(pictures.sprite(flame), {.at = inLayout(grill), .opacity = 0}));
    for (const Vec2 place : pileOfSkewers)
        pictures.addTo(stall, "BBQSateMentah", place);

    butterPlate = addWaiting("PiringMentega", {875, 96});
    butterBrush = addWaiting("KuasMentega", {845, 113}, 1);
    servingPlate = addWaiting("PiringSaji", {875, 96});
    sauceShadow = addWaiting("SaosBBQBayangan", {875, 86});
    sauceBottle = addWaiting("SaosBBQ", {878, 134}, 1);
}

Sprite* SceneBBQ1Kedai::addWaiting(const char* picture, Vec2 at, int z)
{
    // The offset of half a screen width must equal the distance in slide, or the tool would not
    // stop at its place. With a width of 1024, a tool meant for 875 waits 512 further right.
    return gameLayer->add(pictures.sprite(picture), {.at = inLayout(at) + Vec2{width() / 2, 0}, .z = z, .tag = Lying});
}

void SceneBBQ1Kedai::playOpening()
{
    onfreeze();
    Convention::startTheme(2);
    const float transition = TolmiGUI::showTransition(this, true);
    backButton->run(popIn(transition + 0.25f));
    after(transition + 0.5f, [this] { afterOpening(); });
}

void SceneBBQ1Kedai::afterOpening()
{
    unfreeze();
    generatePelanggan();
}

void SceneBBQ1Kedai::generatePelanggan()
{
    // The list counts the customers already brought in, so the fourth call finds 3 and ends the
    // game.
    if (visitedCustomers.size() == customersPerVisit) {
        showResult();
        return;
    }
    // The index is worked out before the list grows: the first customer gets card 0, the next card
    // 1. The newest entry is the one now at the stall, which the voices rely on.
    const int character = visitedCustomers.emplace_back(customerDeck[visitedCustomers.size()]);
    TolmiRes::initSkeletonByDataName(customer, CustomVar::pathKarakter[character]);
    footstepSound = playEffect("sfx/footstep", true);
    customer->setPosition({width() + 200, 312});
    // Speeds up the walking animation only; takeOrder sets it back to 1 for standing.
    customer->setTimeScale(1.5f);
    customer->play("Jalan", Loop::Forever);
    customer->run(sequence(moveTo(3.5f, {width() / 2 - 80, 312}), call([this] { takeOrder(); })));
}

void SceneBBQ1Kedai::takeOrder()
{
    TolmiAudio::stop(footstepSound);
    playEffect(callingVoice(visitedCustomers.back()));
    customer->setTimeScale(1);
    customer->restart("Idle", Loop::Forever);
    customer->queue("Dadah", Loop::Once, 1);

    for (const char* sound : {"sfx/narasi_bbq1", "sfx/touch1", "sfx/bell"})
        playEffect(sound);
    orderCount = randomInt(1, grillPlaces);
    const int spacing = orderCount <= 2 ? 40 : 30;
    // Integer division centres odd and even rows differently, so each has its own base. Three
    // skewers lie at 97, 127 and 157; four at 85, 115, 145 and 175.
    const int base = orderCount % 2 == 1 ? 127 : 145;
    // Clears the previous customer's order, since the bubble is reused.
    orderBubble->removeAllChildren();
    for (int i = 0; i < orderCount; ++i)
        orderBubble->add(pictures.sprite("BBQSateMatang"),
                         {.at = Vec2{base + (i - orderCount / 2) * spacing, 74}, .scale = 0.4f});
    orderBubble->run(popIn(0, 0.5f));
    // Opens the stall to touches. Before this the phase is Waiting, or still Paying with no money
    // left from the previous customer, and nothing can be picked up.
    phase = Phase::Skewers;
}

void SceneBBQ1Kedai::burst(Vec2 at, float rate)
{
    starBurst(*this, at, 100, {.rate = rate, .speed = {200, 175}});
}

bool SceneBBQ1Kedai::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    switch (phase) {
    case Phase::Skewers: takeSkewer(touch.location); break;
    case Phase::Butter: takeBrush(touch.location); break;
    case Phase::Sauce: takeBottle(touch.location); break;
    case Phase::Plating: takeGrilledSkewer(touch.location); break;
    case Phase::Serving: takePlate(touch.location); break;
    case Phase::Paying: takeMoney(touch.location); break;
    default: break;
    }
    // Accepts the touch only if a take method put something into hold.
    return hold.thing() != nullptr;
}

void SceneBBQ1Kedai::touchMoved(const Touch& touch)
{
    // The thing may be gone in mid-touch: rub lets go of the tool once the coating is done, and
    // handOverPlate lets go of the plate.
    if (!hold.thing())
        return;
    hold.follow(touch.location);
    if (phase == Phase::Butter || phase == Phase::Sauce)
        rub(touch.location);
    else if (phase == Phase::Serving && Rect::around(customer->position(), {100, 240}).contains(touch.location))
        handOverPlate();
}

void SceneBBQ1Kedai::touchEnded(const Touch&)
{
    if (!hold.thing())
        return;
    // Skewers and money are let go here and passed on. putToolDown and dropPlate let go
    // themselves, because they or the methods they share are also reached from touchMoved.
    switch (phase) {
    case Phase::Skewers: dropOnGrill(hold.letGo()); break;
    case Phase::Butter:
    case Phase::Sauce: putToolDown(); break;
    case Phase::Plating: dropOnPlate(hold.letGo()); break;
    case Phase::Serving: dropPlate(); break;
    case Phase::Paying: dropMoney(hold.letGo()); break;
    default: break;
    }
}

void SceneBBQ1Kedai::showResult()
{
    Convention::showResult(*this, 5);
}

void SceneBBQ1Kedai::ButtonBackCallback(Node*)
{
    Convention::goBack(*this);
}

void SceneBBQ1Kedai::playClosing()
{
    Convention::close(*this);
}

void SceneBBQ1Kedai::afterClosing()
{
    Convention::replaceWith(*this, routes::map);
}

} // namespace fair
