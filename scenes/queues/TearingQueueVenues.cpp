/*
 * Describes the two places where the ticket queue is played, the pirate ship's harbour and the
 * haunted house's garden. Each is a constant `Venue` holding numbers, sounds, a function that
 * builds the scenery and a function that makes the next scene. Both `scene()` functions create the
 * same `TearingQueue` and differ only in the venue they hand it, so a change to the queue itself
 * reaches both places.
 */
#include "scenes/queues/TearingQueue.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"
#include "scenes/common/PictureFolder.h"
#include "scenes/hauntedhouse/SceneRumahHantu3_DidalamRumahHantu.h"
#include "scenes/rides/SceneKoraKora3_Naik.h"

namespace fair {
namespace {

// The order of adding matters: back wall, attendant, then front and board, so that the attendant
// comes between the walls. The background has to be there before this is called.
void buildTicketBox(Layer& screen, CustomerQueue& queue, const PictureFolder& pictures)
{
    pictures.addTo(screen, "TicketBoxBelakang", {598, 275});
    queue.addAttendant({594, 238}, 0.65f);
    pictures.addTo(screen, {{"TicketBoxDepan", {598, 314}}, {"TicketBoxPapan", {593, 395}}});
}

void buildHarbour(Layer& screen, CustomerQueue& queue)
{
    constexpr PictureFolder pictures("SceneKoraKora1_AntreMasuk");
    pictures.addTo(screen, "BGSceneAntreKoraKora", {512, 384});
    buildTicketBox(screen, queue, pictures);
}

void addBats(Layer& screen)
{
    struct Bat {
        Vec2 at;
        float scale;
        float timeScale;
    };
    // The smaller the bat, the faster it moves: at 0.65 of the size it plays at 1.4 times the
    // speed.
    constexpr Bat bats[] = {{{505, 495}, 1, 1}, {{687, 459}, 0.85f, 1.2f}, {{469, 423}, 0.65f, 1.4f}};
    for (const auto& [at, scale, timeScale] : bats) {
        Skeleton* bat = screen.add(TolmiRes::createSkeletonByDataName("Kelelawar", scale), {.at = inLayout(at)});
        bat->setTimeScale(timeScale);
        bat->play("Idle", Loop::Forever);
    }
}

void buildHauntedGarden(Layer& screen, CustomerQueue& queue)
{
    constexpr PictureFolder pictures("SceneRumahHantu1_Antremasuk");
    // Anchored at the middle of its bottom edge, a picture turns and stretches about its foot,
    // which stays on the ground. The two actions must have fixed targets, as `rotateTo` and
    // `scaleTo` do, or the endless loop could drift.
    const auto addSwaying = [&](const char* picture, Vec2 foot, const Action& there, const Action& back) {
        screen.add(pictures.sprite(picture), {.at = inLayout(foot), .anchor = Vec2{0.5f, 0}})
            ->run(forever(sineInOut(there), sineInOut(back)));
    };
    const Action stretch = scaleTo(2, {0.9f, 1.1f});
    const Action sag = scaleTo(2, {1.1f, 0.9f});

    pictures.addTo(screen, "BGSceneAntreTiketRumahHantu", {512, 384});
    addSwaying("PapanPenunjuk", {128, 316}, rotateTo(2, 20), rotateTo(2, -20));
    // The two pumpkins get the same actions in opposite order, so one is tall while the other is
    // squat.
    addSwaying("Labu1", {106, 249}, stretch, sag);
    addSwaying("Labu2", {158, 241}, sag, stretch);
    buildTicketBox(screen, queue, pictures);
    pictures.addTo(screen, {
                               {"TicketBoxPalang", {282, 164}},
                               {"TicketBoxTengkorak1", {595, 521}},
                               {"TicketBoxTengkorak2", {595, 521}},
                           });
    addBats(screen);
    // The front of the entrance gets depth 1 and so covers what stands at depth 0, whatever the
    // order of adding.
    pictures.addTo(screen, {{"PintuMasukBelakang", {838, 257}}, {"PintuMasukDepan", {965, 338}, 1}});
}

// Being a constant at namespace level, the venue outlives any screen that refers to it. The guides
// blink twice in 3 s, once every 1.5 s.
constexpr TearingQueue::Venue pirateShip{
    .className = "SceneKoraKora1_Antremasuk",
    .fewestCustomers = 4,
    .buildScenery = buildHarbour,
    .narration = "sfx/narasi_kora_kora1",
    .narratesLate = false,
    .toWaitingSpot = CustomerQueue::Footsteps::Looped,
    .leaveBase = 45,
    .secondLeg = {200, 0},
    .guideBlinkSeconds = 3,
    .guideBlinks = 2,
    .nextStep = SceneKoraKora3_Naik::scene,
};

// Here the guides blink once a second.
constexpr TearingQueue::Venue hauntedHouse{
    .className = "SceneRumahHantu1_Antremasuk",
    .fewestCustomers = 3,
    .buildScenery = buildHauntedGarden,
    .narration = "sfx/narasi_rumah_hantu1",
    .narratesLate = true,
    .toWaitingSpot = CustomerQueue::Footsteps::Silent,
    .leaveBase = 55,
    .secondLeg = {200, 50},
    .guideBlinkSeconds = 1,
    .guideBlinks = 1,
    .nextStep = SceneRumahHantu3_DidalamRumahHantu::scene,
};

} // namespace

// The class only gives the scene its name; the screen itself is a `TearingQueue`.
Scene* SceneKoraKora1_Antremasuk::scene()
{
    return Convention::sceneOf(make<TearingQueue>(pirateShip));
}

Scene* SceneRumahHantu1_Antremasuk::scene()
{
    return Convention::sceneOf(make<TearingQueue>(hauntedHouse));
}

} // namespace fair
