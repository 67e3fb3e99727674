// The barbecue stall's food, from the pile of raw skewers to the customer's plate.

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Children.h"
#include "scenes/foodstalls/SceneBBQ1Kedai.h"

#include <algorithm>

namespace fair {

// What differs between buttering and saucing. coating() picks one by the phase, so that rub,
// isCoated and putToolDown work for both.
struct SceneBBQ1Kedai::Coating {
    /// The start of the names of its coats, which are children of the skewers.
    const char* name;
    /// The part of the tool that coats, from the finger.
    Rect tip;
    // Played each time one coat is finished, not once for the whole skewer.
    const char* doneSound;
};

namespace {

/// One of the three pieces on a skewer.
struct Morsel {
    // Both coats lie at the same place on the piece, the sauce added after the butter.
    const char* butter;
    const char* sauce;
    Vec2 at;
};
constexpr Morsel morsels[] = {
    {"OlesMentegajagung", "OlesBBQjagung", {37, 132}},
    {"OlesMentegaSosis", "OlesBBQSosis", {38, 102}},
    {"OlesMentegaTempura", "OlesBBQTempura", {39, 77}},
};

/// A coat gains `rubStep` of opacity with each move over it, and is done from `rubTarget` on.
constexpr int rubStep = 25;
// Eight moves take a coat from 0 to 200, and rub then sets it to 255 at once. That full value is
// what marks a coat as done.
constexpr int rubTarget = 200;

// One entry for each of the grillPlaces, from left to right.
constexpr float grillSlotX[] = {392, 472, 552, 630};
/// Where the skewers lie on the plate, by their number.
constexpr float plateX[4][4] = {{0}, {-10, 10}, {-15, 15, 0}, {-25, 25, -10, 10}};

bool needsRubbing(const Node& coat, std::string_view coatingName)
{
    // The name's start tells butter from sauce among a skewer's children; a coat below full
    // opacity is still unfinished.
    return coat.name().starts_with(coatingName) && coat.opacity() < 255;
}

} // namespace

void SceneBBQ1Kedai::takeSkewer(Vec2 point)
{
    // A skewer counts only once it lies on the grill. When as many lie there as were ordered, the
    // pile gives no more, even though the phase stays Skewers until the butter has slid in.
    if (!canTakeSkewer || std::ssize(grillSkewers) == orderCount || !Rect(inLayout(65, 83), {140, 95}).contains(point))
        return;
    playEffect("sfx/bubble");
    Sprite* skewer = gameLayer->add(pictures.sprite("BBQSateMentah"), {.at = point, .tag = Lying});
    for (int i = 0; const Morsel& morsel : morsels) {
        // The coats are there from the start but invisible; rubbing only raises their opacity.
        // Both coats of a piece share a number, so i grows after the second: SaosMTG_0 goes with
        // SaosBBQ_0.
        skewer->add(pictures.sprite(morsel.butter), {.at = morsel.at, .opacity = 0, .name = format("SaosMTG_%d", i)});
        skewer->add(pictures.sprite(morsel.sauce), {.at = morsel.at, .opacity = 0, .name = format("SaosBBQ_%d", i++)});
    }
    hold.grab(skewer, point);
}

void SceneBBQ1Kedai::dropOnGrill(Node* skewer)
{
    // Takes the first free place from the left that the skewer overlaps, not the nearest one.
    for (int i = 0; i < grillPlaces; ++i) {
        const Vec2 place = inLayout(grillSlotX[i], 84);
        if (grillSlots[i] ||
            !Rect::around(place, {skewer->width() / 2, skewer->height()}).intersects(skewer->boundingBox()))
            continue;
        grillSlots[i] = true;
        for (const char* sound : {"sfx/cring2", "sfx/ciut3", "sfx/hangus"})
            playEffect(sound);
        burst(place, 100);
        skewer->run(sineOut(moveTo(0.1f, place)));
        // The list holds a reference to the skewer and keeps the order of dropping, which later
        // decides its place on the plate.
        grillSkewers.emplace_back(skewer);
        if (std::ssize(grillSkewers) == orderCount) {
            // The places are only needed while skewers are being laid, so they are cleared here
            // for the next customer.
            grillSlots = {};
            stepMentega(true);
        }
        return;
    }
    // The pile stays closed for the half second of the flight back, after which the skewer is
    // removed.
    canTakeSkewer = false;
    playEffect("sfx/ciut2");
    skewer->run(
        sequence(sineOut(moveTo(0.5f, inLayout(121, 113))), call([this] { canTakeSkewer = true; }), removeSelf()));
}

// The moves are relative, so a tool must stand at its rest before sliding out and at its waiting
// place before sliding in. Each tool is tagged Lying on arrival, and `then` runs after the same
// half second.
void SceneBBQ1Kedai::slide(std::initializer_list<Sprite*> tools, bool in, std::function<void()> then)
{
    const Vec2 out{width() / 2, 0};
    for (Sprite* tool : tools)
        tool->run(sequence(in ? sineOut(moveBy(0.5f, -out)) : sineIn(moveBy(0.5f, out)),
                           call([tool] { tool->setTag(Lying); })));
    after(0.5f, std::move(then));
}

void SceneBBQ1Kedai::stepMentega(bool in)
{
    if (!in)
        return slide({butterPlate, butterBrush}, false, [this] { stepBBQ(true); });
    playEffect("sfx/ciut1");
    // The phase opens only after the slide, so the brush cannot be taken while it is still coming
    // in. On the way out its Moving tag, set by putToolDown, keeps it from being taken.
    slide({butterPlate, butterBrush}, true, [this] { phase = Phase::Butter; });
}

void SceneBBQ1Kedai::stepBBQ(bool in)
{
    if (!in)
        return slide({sauceShadow, sauceBottle}, false, [this] { stepPanggangan(); });
    playEffect("sfx/ciut1");
    slide({sauceShadow, sauceBottle}, true, [this] { phase = Phase::Sauce; });
}

void SceneBBQ1Kedai::takeBrush(Vec2 point)
{
    // The whole plate answers the touch, not just the brush lying on it.
    if (butterBrush->tag() != Lying || !butterPlate->boundingBox().contains(point))
        return;
    playEffect("sfx/touch3");
    butterBrush->setTag(InHand);
    hold.pull(butterBrush, backOut(moveTo(0.25f, point)));
}

void SceneBBQ1Kedai::takeBottle(Vec2 point)
{
    if (sauceBottle->tag() != Lying || !sauceBottle->boundingBox().contains(point))
        return;
    playEffect("sfx/ciut3");
    playEffect("sfx/ciut2");
    // The shadow belongs to the standing bottle; putToolDown fades it in again.
    sauceShadow->setOpacity(0);
    sauceBottle->setTag(InHand);
    sauceBottle->run(backOut(rotateTo(0.25f, -135)));
    hold.pull(sauceBottle, backOut(moveTo(0.25f, point)));
}

const SceneBBQ1Kedai::Coating& SceneBBQ1Kedai::coating() const
{
    static constexpr Coating butter{"SaosMTG_", {-34, -47, 34, 25}, "sfx/cring4"};
    static constexpr Coating sauce{"SaosBBQ_", {-8, -49, 16, 20}, "sfx/saos"};
    // Any phase other than Butter gives the sauce, so this is meaningful only while one of the two
    // is being applied.
    return phase == Phase::Butter ? butter : sauce;
}

void SceneBBQ1Kedai::rub(Vec2 point)
{
    for (const Node* skewer : grillSkewers) {
        // The tip is moved into the skewer's own coordinates, where its coats lie. A finger at
        // local (40, 140) with the brush covers x 6 to 40 and y 93 to 118, below and left of the
        // finger.
        const Rect tip{skewer->toLocal(point) + coating().tip.origin(), coating().tip.size()};
        for (Node* coat : skewer->childRefs()) {
            // Finished coats and those of the other coating are passed over. One move can feed
            // several coats, on one or more skewers.
            if (!needsRubbing(*coat, coating().name) || !coat->boundingBox().intersects(tip))
                continue;
            coat->setOpacity(coat->opacity() + rubStep);
            if (coat->opacity() >= rubTarget) {
                coat->setOpacity(255);
                playEffect(coating().doneSound);
                burst(point, 50);
            }
        }
    }
    // The tool goes back by itself as soon as the last coat is done, without waiting for the
    // finger to lift.
    if (isCoated())
        putToolDown();
}

bool SceneBBQ1Kedai::isCoated() const
{
    return std::ranges::none_of(grillSkewers, [this](const Node* skewer) {
        return std::ranges::any_of(skewer->childRefs(),
                                   [this](const Node* coat) { return needsRubbing(*coat, coating().name); });
    });
}

void SceneBBQ1Kedai::putToolDown()
{
    Node* tool = hold.letGo();
    // Settled before the tool flies back, since the result decides both the timing and the next
    // step.
    const bool done = isCoated();
    // The shadow's fade always ends just as the tool's final call runs. A finished bottle needs
    // 0.35 + 0.15 = 0.5 seconds, the length of the flight; an unfinished one waits 0.15 longer,
    // and so does the shadow, ending at 0.65.
    const float pause = tool == sauceBottle && !done ? 0.15f : 0;
    if (tool == sauceBottle)
        sauceShadow->run(sequence(delay(0.35f + pause), fadeIn(0.15f)));
    tool->setTag(Moving);
    // The pull towards the finger and the bottle's tilt may still be running and would work
    // against the way home.
    tool->stopAllActions();
    tool->run(
        sequence(spawn(sineOut(moveTo(0.5f, hold.home())), rotateTo(0.5f, 0)), delay(pause), call([this, tool, done] {
                     if (!done)
                         tool->setTag(Lying);
                     else if (tool == butterBrush)
                         stepMentega(false);
                     else
                         stepBBQ(false);
                 })));
}

void SceneBBQ1Kedai::stepPanggangan()
{
    phase = Phase::Grilling;
    playEffect("sfx/kompor");
    // The grilled picture fades in over the raw skewer and its coats and is complete after 3.2
    // seconds.
    for (Node* skewer : grillSkewers)
        skewer
            ->add(pictures.sprite("BBQSateMatang"), {.at = skewer->size().centre(), .opacity = 0, .name = "BBQMatang"})
            ->run(sequence(delay(0.2f), fadeIn(3)));
    // The first flame sets the pace: it is out after 0.1 + 3.2 + 0.1 = 3.4 seconds, when the
    // skewers are done and the other flames are out, and only then calls for the plate.
    flames[0]->run(sequence(fadeIn(0.1f), delay(3.2f), PlayEffect("sfx/hangus"), fadeOut(0.1f),
                            call([this] { stepPiring(true); })));
    flames[1]->run(sequence(delay(0.1f), fadeIn(0.1f), delay(3), fadeOut(0.1f)));
    flames[2]->run(sequence(delay(0.2f), repeat(15, sequence(fadeIn(0.1f), fadeOut(0.1f)))));
}

void SceneBBQ1Kedai::stepPiring(bool in)
{
    if (in) {
        playEffect("sfx/ui_dialog");
        slide({servingPlate}, true, [this] { phase = Phase::Plating; });
        return;
    }
    playEffect("sfx/bubble");
    playEffect("sfx/cring1");
    burst(servingPlate->position(), 100);
    // The served plate, with the skewers as its children, passes to the customer, and a fresh one
    // takes its place beyond the right edge for the next order.
    GlobalVar::addChildFromParent(std::exchange(servingPlate, addWaiting("PiringSaji", {875, 96})), customer, false);
    playEffect(pleasedVoice(visitedCustomers.back()));
    customer->queue("Senang", Loop::Once, 1);
    customer->after(2, [this] { stepBayar(true); });
}

void SceneBBQ1Kedai::takeGrilledSkewer(Vec2 point)
{
    const auto skewer = std::ranges::find_if(
        grillSkewers, [&](const Node* one) { return one->tag() == Lying && one->boundingBox().contains(point); });
    if (skewer == grillSkewers.end())
        return;
    playEffect("sfx/touch3");
    playEffect("sfx/ciut3");
    hold.pull(gameLayer->add(*skewer, {.z = 1, .tag = InHand}), place(point));
}

void SceneBBQ1Kedai::dropOnPlate(Node* skewer)
{
    if (!skewer->boundingBox().intersects(servingPlate->boundingBox())) {
        skewer->setTag(Moving);
        // On a miss, home is read after the hold has let go, so Hold must keep it until the next
        // grab. The skewer can be taken again once it has arrived.
        skewer->run(sequence(sineOut(moveTo(0.5f, hold.home())), PlayEffect("sfx/hangus"),
                             call([skewer] { skewer->setTag(Lying); })));
        return;
    }
    // The row follows from the size of the order, the column from the skewer's number on the
    // grill. With three ordered, the third laid gets plateX[2][2] = 0 and lies in the middle,
    // whatever the order of plating.
    const Vec2 offset{
        plateX[orderCount - 1][std::ranges::find(grillSkewers, skewer, &Ref<Node>::get) - grillSkewers.begin()], 0};
    const Vec2 target = servingPlate->position() + offset;
    skewer->setTag(OnPlate);
    skewer->run(sequence(sineOut(spawn(moveTo(0.15f, target), skewTo(0.15f, {10, 0}))), PlayEffect("sfx/bubble"),
                         PlayEffect("sfx/cring1"), call([=, this] {
                             burst(target, 80);
                             // The skewer becomes a child of the plate so that it travels along;
                             // its position is now counted from the plate's own corner.
                             servingPlate->add(skewer, {.at = servingPlate->size().centre() + offset});
                         })));
    if (std::ranges::count(grillSkewers, OnPlate, &Node::tag) == orderCount)
        phase = Phase::Serving;
}

void SceneBBQ1Kedai::takePlate(Vec2 point)
{
    if (servingPlate->tag() != Lying || !servingPlate->boundingBox().contains(point))
        return;
    playEffect("sfx/susruk");
    playEffect("sfx/touch3");
    hold.pull(gameLayer->add(servingPlate, {.z = 1, .tag = InHand}), place(point));
}

void SceneBBQ1Kedai::handOverPlate()
{
    // Emptying the hold here makes later moves and the end of the same touch do nothing, so the
    // plate is handed over once.
    hold.letGo()->setTag(Moving);
    servingPlate->run(
        sequence(sineOut(moveTo(0.25f, customer->position() - Vec2{0, 120})), call([this] { stepPiring(false); })));
}

void SceneBBQ1Kedai::dropPlate()
{
    // More generous than touchMoved, which wants the finger itself near the customer: here it is
    // enough that the plate overlaps a larger area.
    if (servingPlate->boundingBox().intersects(Rect::around(customer->position(), {140, 280}))) {
        playEffect("sfx/ciut2");
        handOverPlate();
        return;
    }
    hold.letGo()->setTag(Moving);
    servingPlate->run(sequence(sineOut(moveTo(0.5f, hold.home())), call([this] { servingPlate->setTag(Lying); })));
}

} // namespace fair
