/*
 * Lets the player mend the torn ticket by dragging nine loose pieces onto their places in a grid.
 * Three loose sprites are reused for all of them: showTile() gives a sprite the next piece of a
 * shuffled order, and its tag then leads dropPiece() to the matching grid slot. A placed piece
 * leads to checkPlacement(), which refills the freed spot or, once the grid is full, closes the
 * dialog and hands control back to scannerDone().
 */
#include "scenes/queues/ScannerQueue.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

#include <algorithm>
#include <numeric>

namespace fair {
namespace {

constexpr Vec2 looseSpots[] = {{874, 490}, {136, 378}, {902, 195}};
constexpr int spotCount = std::ssize(looseSpots);

std::string piecePicture(int piece)
{
    // Pieces count from 0 and their pictures from 1: piece 0 is PuzzlePotongan1, piece 8 is
    // PuzzlePotongan9.
    return format("PuzzlePotongan%d", piece + 1);
}

} // namespace

void ScannerQueue::buildPuzzle()
{
    puzzleLayer = add(make<Layer>(), {.z = 1, .visible = false});
    puzzlePanel = venue.pictures.addTo(*puzzleLayer, "PanelPuzzle", {512, 384});
    // The mended ticket is a child of the panel, so this makes it fade out together with the panel
    // at the end.
    puzzlePanel->setCascadesOpacity(true);
    mendedTicket =
        puzzlePanel->add(venue.pictures.sprite("PuzzleUtuh"), {.at = puzzlePanel->size().centre(), .visible = false});
    // The grid pieces wait hidden at their final places. Dropping a loose piece correctly reveals
    // the one here; the loose sprite itself goes back into use.
    for (int piece = 0; piece < pieceCount; ++piece)
        gridPieces[piece] =
            puzzleLayer->add(venue.pictures.sprite(piecePicture(piece)),
                             {.at = inLayout(venue.gridCentres[piece]), .visible = false, .tag = Empty});
    for (Sprite*& piece : loosePieces)
        piece = puzzleLayer->add(make<Sprite>(), {.visible = false});

    std::iota(pieceOrder.begin(), pieceOrder.end(), 0);
    GlobalVar::shuffle(pieceOrder);
}

float ScannerQueue::showPuzzleDialog(bool open, bool durationOnly)
{
    if (!durationOnly)
        open ? openPuzzleDialog() : closePuzzleDialog();
    // Opening takes 0.65 + 0.1 * 3 = 0.95 seconds. The 3 seconds of closing match
    // closePuzzleDialog(): three sways of 0.8, then 0.2 to straighten and 0.2 to fade make 2.8,
    // and the dimming fades over the last 0.2.
    return open ? 0.65f + 0.1f * spotCount : 3;
}

void ScannerQueue::openPuzzleDialog()
{
    playEffect("sfx/ui_dialog");
    dimLayer->run(fadeTo(0.15f, dimmed));
    puzzleLayer->setVisible(true);
    puzzlePanel->setScale(0.5f);
    puzzlePanel->setOpacity(0);
    puzzlePanel->run(sequence(delay(0.15f), spawn(fadeIn(0.25f), sineOut(scaleTo(0.25f, 1)))));
    for (int spot = 0; spot < spotCount; ++spot)
        after(0.15f + 0.1f * spot, [this, spot] { showTile(spot); });
}

void ScannerQueue::closePuzzleDialog()
{
    for (Sprite* piece : gridPieces)
        piece->setVisible(false);
    mendedTicket->setVisible(true);
    playEffect("sfx/cheers");
    playEffect("sfx/cring6");

    const Action sway = sequence(sineInOut(skewTo(0.4f, {-2, 0})), sineInOut(skewTo(0.4f, {2, 0})));
    puzzlePanel->run(sequence(repeat(3, sway), skewTo(0.2f, {}), fadeOut(0.2f)));
    dimLayer->run(sequence(delay(2.8f), fadeOut(0.2f)));
    puzzleLayer->run(sequence(delay(2.8f), hide(), call([this] { sparkles.stop(); })));
    sparkles.start(*puzzleLayer, Sparkles::overPanel(), 100);
}

void ScannerQueue::showTile(int n)
{
    Sprite* piece = loosePieces[n];
    // The caller has to know that pieces are left. The count is not reset when the dialog opens,
    // which is enough because the constructor tears a single ticket.
    piece->setTag(pieceOrder[piecesHandedOut++]);
    TolmiRes::initSprite(piece, venue.pictures(piecePicture(piece->tag())));
    piece->setPosition(inLayout(looseSpots[n]));
    piece->setScale(1.3f);
    piece->setOpacity(0);
    piece->setVisible(true);
    piece->run(zoomIn());
}

void ScannerQueue::pickUpPiece(Vec2 finger)
{
    // Spots whose last piece has been placed are hidden and must not be picked up again. Where
    // pieces overlap, the lowest spot wins.
    const auto touched = std::ranges::find_if(
        loosePieces, [finger](Sprite* piece) { return piece->isVisible() && piece->boundingBox().contains(finger); });
    if (touched == loosePieces.end())
        return;
    frozen = venue.freezesWhileDragging;
    draggedPiece = static_cast<int>(touched - loosePieces.begin());
    playEffect("sfx/ciut3");
    Sprite* piece = *touched;
    piece->setPosition(finger);
    piece->setSkew({10, 0});
    piece->run(backOut(skewTo(0.15f, {})));
}

void ScannerQueue::dropPiece(Vec2 finger)
{
    onfreeze();
    // Clearing draggedPiece first stops touchMoved() from pulling at the piece while it slides
    // home or snaps in.
    const int spot = std::exchange(draggedPiece, noPiece);
    Sprite* piece = loosePieces[spot];
    Sprite* slot = gridPieces[piece->tag()];
    // The finger decides, not the piece's centre, and a piece fits no slot but its own.
    if (!slot->boundingBox().contains(finger)) {
        piece->run(sequence(spawn(moveTo(0.25f, inLayout(looseSpots[spot])), scaleTo(0.25f, {1.1f, 0.9f})),
                            backOut(scaleTo(0.25f, 1)), call([this] { unfreeze(); })));
        return;
    }
    // The tag is set before the animation, so checkPlacement() already counts this slot when it
    // runs at the end.
    slot->setTag(Placed);
    const Action snapIn = call([this, slot] {
        slot->setVisible(true);
        playEffect("sfx/cring2");
        plainStarBurst(*this, slot->position(), 100, {.duration = 0.25f, .life = {0.75, 0.75}, .speed = {150, 100}});
    });
    piece->run(sequence(moveTo(0.15f, slot->position()), hide(), snapIn, delay(0.15f),
                        call([this, spot] { checkPlacement(spot); })));
}

void ScannerQueue::checkPlacement(int freedSpot)
{
    // This path returns without unfreezing: touches stay shut out until the next dialog has
    // opened.
    if (std::ranges::all_of(gridPieces, [](Sprite* slot) { return slot->tag() == Placed; })) {
        tickets[queue.current()].torn = false;
        after(showPuzzleDialog(false), [this] { scannerDone(); });
        return;
    }
    // Three pieces are dealt at the opening and one after each of the first six placements, which
    // makes nine. The last three placements leave their spots empty.
    if (piecesHandedOut < pieceCount)
        showTile(freedSpot);
    after(0.25f, [this] { unfreeze(); });
}

} // namespace fair
