#include "scenes/queues/SceneBianglala1_AntreMasukTiket.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Children.h"
#include "scenes/rides/SceneBianglala3_MasukKeranjang.h"

namespace fair {
namespace {

constexpr int riderCount = 6;
constexpr Vec2 welcomeBoard{723, 556};
constexpr Vec2 hinge{440, 214};

CustomerQueue::Plan gatePlan()
{
    return {.entry = fromRight(1024, 325),
            .scale = 0.5f,
            .walkBase = 170,
            .counterSpot = 727,
            .waitingSpot = 880,
            .toWaitingSpot = CustomerQueue::Footsteps::Once,
            .firstDelay = 0.25f,
            .facesViewer = true};
}

Action swingTo(float angle)
{
    return sequence(PlayEffect("sfx/katrol"), sineInOut(rotateTo(0.75f, angle)));
}

} // namespace

Scene* SceneBianglala1_AntreMasukTiket::scene()
{
    return Convention::sceneOf(make<SceneBianglala1_AntreMasukTiket>());
}

SceneBianglala1_AntreMasukTiket::SceneBianglala1_AntreMasukTiket() : queue(*this, gatePlan(), [this] { askForCoins(); })
{
    Convention::announce("SceneBianglala1_AntreMasukTiket", Banner::Shown);
    buildScenery();
    buildPuzzle();
    queue.addAttendant({215, 275}, 1, 1);
    queue.lineUp(customerCount, riderCount);
    Convention::addBackButton(*this, 10);
    confetti = add(ParticleSystem::flower({.rate = 0, .spread = {200, 20}, .life = {1.5, 1.5}, .gravity = {0, -100}}),
                   {.at = inLayout(welcomeBoard)});
    playOpening();
}

void SceneBianglala1_AntreMasukTiket::buildScenery()
{
    pictures.addTo(*this, {
                              {"BGSceneAntreTiketBianglala", {512, 384}, 0},
                              {"BalonBenang1", {-87, 415}, 1},
                              {"BalonBenang2", {-61, 394}, 1},
                              {"BalonMerah", {-109, 561}, 1},
                              {"BalonKuning", {-49, 590}, 1},
                              {"BalonBiru", {-56, 517}, 1},
                              {"PagerKanan", {1050, 242}, 1},
                              {"PagerKiri", {22, 242}, 1},
                              {"PalangTiangKanan", {1008, 324}, 1},
                              {"PalangTiangKiri", {442, 324}, 1},
                              {"PapanWelcome1", welcomeBoard, 1},
                          });
    pictures.addTo(*this, "PapanWelcome2", welcomeBoard, 1)->run(forever(blink(1, 2)));
    barrier = pictures.addTo(*this, "Palang", hinge, 1);
    barrier->setAnchor({0.01f, 0.5f});
    pictures.addTo(*this, {
                              {"PalangTutup", hinge, 1},
                              {"TicketBoxBelakang", {214, 352}, 1},
                              {"TicketBoxDepan", {214, 348}, 2},
                          });
}

void SceneBianglala1_AntreMasukTiket::playOpening()
{
    onfreeze();
    const auto uncovered = [] { playEffect("sfx/narasi_bianglala1"); };
    queue.open(1, *backButton, uncovered, [this] { afterOpening(); });
}

void SceneBianglala1_AntreMasukTiket::askForCoins()
{
    after(showPuzzleDialog(true), [this] {
        unfreeze();
        phase = Matching;
        playEffect("sfx/narasi_bianglala2");
    });
}

void SceneBianglala1_AntreMasukTiket::serve()
{
    queue.markServed(Done);
    playEffect("sfx/cheers");
    run(sequence(delay(showPuzzleDialog(false)), call([this] { raiseBarrier(); }), delay(1),
                 call([this] { walkThrough(); })));
}

void SceneBianglala1_AntreMasukTiket::raiseBarrier()
{
    barrier->run(swingTo(-60));
    queue.attendantCheers(CustomerQueue::AfterCheer::Idles);
    confetti->setRate(700);
    after(0.2f, [this] { confetti->setRate(0); });
}

void SceneBianglala1_AntreMasukTiket::walkThrough()
{
    Skeleton& customer = queue.customer();
    playEffect(pleasedVoice(queue.character()));
    customer.restart("TeriakSenang");
    customer.queue("TeriakSenang");
    customer.queue("JalanDepan", Loop::Forever).onStart([this, &customer] {
        playEffect("sfx/footstep");
        customer.run(sequence(spawn(moveBy(2, {0, -500}), scaleTo(2, 1)), hide(), call([this] { afterPass(); })));
    });
}

void SceneBianglala1_AntreMasukTiket::afterPass()
{
    barrier->run(swingTo(0));
    if (++passedCount < customerCount) {
        queue.callNext();
        return;
    }
    exitTarget = ToBoarding;
    after(1, [this] { playClosing(); });
}

void SceneBianglala1_AntreMasukTiket::afterClosing()
{
    Convention::leaveStep(*this, SceneBianglala3_MasukKeranjang::scene);
}

} // namespace fair
