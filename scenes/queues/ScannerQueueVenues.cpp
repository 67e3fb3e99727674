/*
 * Describes the two places where the scanner queue is played, the carousel and the dolphin show,
 * and makes a scene for each. Both share all of ScannerQueue's behaviour; the differences are
 * plain data in a Venue, which the screen reads through a reference while it runs.
 */
#include "scenes/queues/ScannerQueue.h"

#include "scenes/rides/SceneKomediPutar4_NaikKuda.h"
#include "scenes/rides/SceneLumbaLumba4_MancingIkan.h"

namespace fair {

Scene* SceneKomediPutar1_AntreTiket::scene()
{
    // Static, because the screen keeps a reference to it after this function has returned. It is
    // built on the first call and reused by later ones. The initialisers have to stay in the order
    // in which Venue declares its fields. In gridCentres the position is the piece's index: the
    // first entry is the place of PuzzlePotongan1.
    static const ScannerQueue::Venue carousel{
        .className = "SceneKomediPutar1_AntreTiket",
        .fewestCustomers = 3,
        .mostCustomers = 5,
        .leastRiders = 6,
        .walkBase = 185,
        .theme = 2,
        .narration = "sfx/narasi_komedi_putar1",
        .pictures = PictureFolder("SceneKomediPutar1_AntreTiket"),
        .background = "BGAntreKomedi",
        .counterBack = "TicketBoxKomediBelakang",
        .counterFront = "TicketBoxKomediDepan",
        .sign = "TeksTicketBox1",
        .signLights = "TeksTicketBox2",
        .scannerSign = {750, 323},
        .foreground = {{"PalangAntre", {433, 213}, 1}, {"FGSceneAntreKomediPutar", {512, 155}, 1}},
        .handPlace = {322, 420},
        .gridCentres = {Vec2{423, 504},
                        {482, 504},
                        {632, 504},
                        {423, 384},
                        {512, 354},
                        {632, 354},
                        {393, 294},
                        {483, 234},
                        {632, 294}},
        .freezesWhileDragging = true,
        .hintsWhileScannerHeld = true,
        .closingDelay = 0,
        .nextStep = SceneKomediPutar4_NaikKuda::scene,
    };
    return Convention::sceneOf(make<ScannerQueue>(carousel));
}

Scene* SceneLumbaLumba1_AntreTiket::scene()
{
    // Here a picked-up piece or scanner does not freeze the screen; the freeze comes on letting
    // go. Hints are held back while the scanner is in use, and the closing waits one second after
    // the last customer. In gridCentres the first entry names Vec2 because a bare inner brace
    // would be taken for the array's own storage.
    static const ScannerQueue::Venue dolphinShow{
        .className = "SceneLumbaLumba1_AntreTiket",
        .fewestCustomers = 5,
        .mostCustomers = 7,
        .leastRiders = 0,
        .walkBase = 155,
        .theme = 1,
        .narration = "sfx/narasi_lumba_lumba1",
        .pictures = PictureFolder("SceneLumbaLumba1_AntreTiket"),
        .background = "BGAntreTiketLumba",
        .counterBack = "TicketBoxDalam",
        .counterFront = "TicketBoxDepan",
        .sign = "TicketBoxTitle1",
        .signLights = "TicketBoxTitle2",
        .scannerSign = {750, 308},
        .foreground = {{"Palang", {433, 213}, 1}, {"FGKanan", {1039, 89}, 1}, {"FGKiri", {-32, 89}, 1}},
        .handPlace = {320, 398},
        .gridCentres = {Vec2{423, 503},
                        {483, 503},
                        {633, 503},
                        {423, 383},
                        {513, 353},
                        {633, 353},
                        {393, 293},
                        {483, 234},
                        {633, 293}},
        .freezesWhileDragging = false,
        .hintsWhileScannerHeld = false,
        .closingDelay = 1,
        .nextStep = SceneLumbaLumba4_MancingIkan::scene,
    };
    return Convention::sceneOf(make<ScannerQueue>(dolphinShow));
}

} // namespace fair
