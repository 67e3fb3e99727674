/*
 * Builds a random ticket out of pictures, follows the finger along its tear lines and sends the
 * torn strips flying. Closing the dialog already builds the next ticket, so opening it only
 * animates nodes that are in place. A stroke claims one line through `tearPath`, and the tags of
 * that line's hit boxes record its progress. `frozen` keeps a new stroke from starting while a
 * strip is in flight; after the last line, `serve()` takes over.
 */
#include "scenes/queues/TearingQueue.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"
#include "scenes/queues/TicketTypes.h"

#include <algorithm>
#include <string_view>

namespace fair {
namespace {

// Centred on its point, a box reaches 35 units to each side.
constexpr Size hitBoxSize{70, 70};
/// The ticket and its guides shrink into place from this scale.
constexpr float largeScale = 1.3f;

} // namespace

void TearingQueue::resetTiket()
{
    ticketType = randomInt(1, tickets::typeCount);
    // The lists point at children of this layer, so they must be emptied along with it.
    ticketLayer->removeAllChildren();
    strips.clear();
    guides.clear();
    hitBoxes.clear();

    const auto addPiece = [this](const char* kind, const tickets::Piece& piece, Placement placement) {
        // Overwrites `at`, which is why the callers below leave it out.
        placement.at = inLayout(piece.at);
        return ticketLayer->add(TolmiRes::createSprite(format("%s%d%s.png", kind, ticketType, piece.letter)),
                                placement);
    };
    const tickets::Type& type = tickets::type(ticketType);
    wholeTicket =
        addPiece("Tiket", {"Utuh", type.whole}, {.z = 1, .scale = largeScale, .opacity = 0, .name = "chldToRemove"});
    // The middle strip is the last in the list, but it lies between the other two: they are added by their letters.
    strips.resize(type.strips.size());
    // Only the order of adding follows the letters. `strips[i]` still matches `type.strips[i]`,
    // and flyOff() relies on that index.
    for (const std::string_view letter : {"A", "B", "C"})
        for (std::size_t i = 0; i < strips.size(); ++i)
            if (type.strips[i].letter == letter)
                strips[i] = addPiece("Tiket", type.strips[i], {.visible = false});

    const Action blinking = forever(blink(venue.guideBlinkSeconds, venue.guideBlinks));
    for (const tickets::TearLine& line : type.lines) {
        Sprite* guide = addPiece("PetunjukArahSobekanTiket", line.guide, {.scale = largeScale, .opacity = 0});
        // The guide is not in the list yet, so the first waits 0 s and the second 0.1 s. The
        // lambda copies what it needs because it runs after this function has returned.
        guide->after(0.1f * guides.size(), [guide, blinking] { guide->run(blinking); });
        guides.push_back(guide);

        hitBoxes.emplace_back();
        for (const Vec2 point : line.points) {
            Node* box =
                ticketLayer->add(make<Node>(), {.at = inLayout(point), .anchor = Vec2{0.5, 0.5}, .tag = Untorn});
            box->setSize(hitBoxSize);
            hitBoxes.back().push_back(box);
        }
    }
}

float TearingQueue::showTiketDialog(bool open, bool durationOnly)
{
    if (open) {
        if (!durationOnly)
            openTiketDialog();
        // Two guides give 0.45 s, which outlasts the last zoom of 0.3 s in openTiketDialog().
        return 0.25f + 0.1f * guides.size();
    }
    if (durationOnly)
        return 0.35f;
    playEffect("sfx/ciut2");
    dimLayer->run(fadeOut(0.25f));
    resetTiket();
    return 0.3f;
}

void TearingQueue::openTiketDialog()
{
    playEffect("sfx/bubble");
    dimLayer->run(fadeTo(0.25f, dimmed));
    // The whole ticket hides in the same step that shows the strips, so the swap to tearable
    // pieces leaves no gap.
    wholeTicket->run(sequence(zoomIn(0.15f), hide(), call([this] {
                                  for (Sprite* strip : strips)
                                      strip->setVisible(true);
                              })));
    for (int i = 0; i < std::ssize(guides); ++i)
        guides[i]->run(zoomIn(0.2f + 0.1f * i));
}

std::optional<int> TearingQueue::untornBoxAt(int path, Vec2 finger) const
{
    const std::vector<Node*>& boxes = hitBoxes[path];
    for (int i = 0; i < std::ssize(boxes); ++i)
        if (boxes[i]->tag() == Untorn && boxes[i]->boundingBox().contains(finger))
            return i;
    // Callers must test for a value, not for a nonzero index: box 0 is a valid hit.
    return std::nullopt;
}

void TearingQueue::touchMoved(const Touch& touch)
{
    // `frozen` bars only the claiming of a line. A stroke under way sets it itself and still goes
    // on.
    if (tearPath == noPath && !frozen)
        for (int path = 0; path < std::ssize(hitBoxes); ++path)
            if (untornBoxAt(path, touch.location))
                tearPath = path;
    if (tearPath == noPath)
        return;

    onfreeze();
    if (const auto box = untornBoxAt(tearPath, touch.location))
        tearBox(*box);
    // The boxes may be torn in any order. `tearPath` is cleared before finishPath() runs, so that
    // lifting the finger later neither mends the finished line nor unfreezes the screen early.
    if (std::ranges::count(hitBoxes[tearPath], Untorn, &Node::tag) == 0)
        finishPath(std::exchange(tearPath, noPath));
}

void TearingQueue::touchEnded(const Touch&)
{
    if (tearPath == noPath)
        return;
    // A line counts only when it is torn in one stroke.
    for (Node* box : hitBoxes[std::exchange(tearPath, noPath)])
        box->setTag(Untorn);
    unfreeze();
}

void TearingQueue::tearBox(int index)
{
    // Needs a claimed line: `tearPath` must not be `noPath` here.
    Node* box = hitBoxes[tearPath][index];
    box->setTag(Torn);
    // Chimes at every second box: 1, 3, 5 and so on.
    if (index % 2 == 1)
        playEffect(tearChime);
    plainStarBurst(
        *ticketLayer, box->position(), 100,
        {.duration = 0.25f, .life = {0.25, 0.25}, .speed = {150, 100}, .colour = colours::white, .alphaVariance = 1});
}

void TearingQueue::finishPath(int path)
{
    // The blinking runs forever and would go on during the fade if it were not stopped.
    guides[path]->stopAllActions();
    guides[path]->run(spawn(fadeOut(0.25f), scaleTo(0.25f, largeScale)));
    for (const char* sound : {"sfx/drop_paper", "sfx/crash", "sfx/cring3"})
        playEffect(sound);
    flyOff(path);

    if (guides.size() == 1) {
        flyOff(1);
    } else if (hitBoxes[1 - path].front()->tag() == Untorn) {
        after(flightSeconds, [this] { unfreeze(); });
        return;
    } else {
        strips.back()->setSkew({5, -5});
        strips.back()->run(sequence(backOut(skewTo(0.5f, {})), fadeOut(0.5f)));
    }
    serve();
}

void TearingQueue::flyOff(int strip)
{
    // There are two flights, so `strip` must be 0 or 1. Either branch below lasts one second: 0.75
    // + 0.25 or 0.5 + 0.5.
    const auto [anchor, skew, offset] = tickets::type(ticketType).flights[strip];
    Sprite* paper = strips[strip];
    GlobalVar::setAnchor(paper, anchor);
    paper->setSkew(skew);
    if (guides.size() == 1)
        paper->run(sequence(spawn(sineOut(moveBy(0.75f, offset)), elasticOut(skewTo(0.75f, {}))), fadeOut(0.25f)));
    else
        paper->run(sequence(spawn(sineOut(moveBy(0.5f, offset)), backOut(skewTo(0.5f, {}))), fadeOut(0.5f)));
}

} // namespace fair
