/*
 * Lets the child set the speed of a turning wheel by dragging a lever to the left. The constructor
 * builds the scene and calls playOpening, which freezes input but already starts the frame
 * updates. Half a second later afterOpening unfreezes it and starts the timer, whose end freezes
 * input again and shows the result. The touch handlers just move the lever; on every frame
 * `update` derives the wheel's speed from the lever's x, carries the gondolas and trails along,
 * and decides on cheering and shaking.
 */
#include "scenes/rides/SceneBianglala4_PutarBianglala.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"

namespace fair {
namespace {

using namespace ferriswheel;

constexpr PictureFolder pictures("SceneBianglala4_PutarBianglala");

enum Depth { SkyZ = -2, FireworksZ = -1, GlowZ = 1, HintZ = 5, FrontZ = 10 };

constexpr float wheelScale = 0.34f;
constexpr Vec2 leverStart{925, 115};
constexpr float leverTravel = 150;
// Degrees a second for each unit of pull: 150 units would add 175, so the wheel turns at between
// 20 and just under 195.
constexpr float speedPerTravel = 7.0f / 6;
constexpr float shakingSpeed = 150;

void paintAtRandom(ParticleSystem& particles)
{
    const auto channel = [] { return static_cast<std::uint8_t>(randomInt(0, 255)); };
    particles.configure({.colour = Colour{channel(), channel(), channel()},
                         .endColour = Colour{channel(), channel(), channel()},
                         .additive = true,
                         .removeWhenFinished = true});
}

void burstFirework(Node& sky, Vec2 at)
{
    playEffect(format("sfx/firework_explosion%d", randomInt(1, 2)));
    ParticleSystem* burst = ParticleSystem::explosion({.duration = 0.05f, .life = {0.5, 0.5}});
    paintAtRandom(*sky.add(burst, {.at = at, .z = FireworksZ, .scale = 0.75f}));
}

void launchFirework(Node& sky)
{
    ParticleSystem* rocket = ParticleSystem::sun({.duration = 2, .life = {0.5, 0}, .speed = {10, 15}});
    paintAtRandom(*rocket);
    playEffect(format("sfx/firework_launch%d", randomInt(1, 2)));

    const bool fromLeft = randomInt(1, 2) == 1;
    const Vec2 start = fromLeft ? Vec2{-100, 100} : fromRight(1124, 100);
    // The sign sends the rocket inwards from either side. From the left with a flight of {500,
    // 400}, it goes from {-100, 100} to burst at {400, 500}.
    const Vec2 flight{randomInt(400, 600) * (fromLeft ? 1 : -1), randomInt(350, 600)};
    sky.add(rocket, {.at = start, .z = FireworksZ, .scale = 0.6f});
    // The burst point is captured by value because the locals are gone when the call fires two
    // seconds later. `sky` is held by reference and must outlive the rocket, which is its child.
    rocket->run(sequence(jumpBy(2, flight, 150), call([&sky, top = start + flight] { burstFirework(sky, top); })));
}

Action fireworksOver(Node& sky)
{
    // One round lasts 10.5 seconds and launches six rockets, at 0.5, 1.5, 5.5, 6.5, 8.5 and 10
    // seconds.
    const Action launch = call([&sky] { launchFirework(sky); });
    return forever(delay(0.5f), launch, delay(1), launch, delay(4), launch, delay(1), launch, delay(2), launch,
                   delay(1.5f), launch, delay(0.5f));
}

Action pullingToTheLeft()
{
    // The hand moves 130 left while visible and 130 back once faded out, so repeated rounds don't
    // drift.
    return forever(spawn(scaleTo(0.25f, 0.45f), fadeIn(0.15f)), moveBy(0.75f, {-130, 0}),
                   spawn(scaleTo(0.25f, 0.5f), fadeOut(0.25f)), moveBy(0.25f, {130, 0}));
}

} // namespace

Scene* SceneBianglala4_PutarBianglala::scene()
{
    return Convention::sceneOf(make<SceneBianglala4_PutarBianglala>());
}

SceneBianglala4_PutarBianglala::SceneBianglala4_PutarBianglala()
{
    Convention::announce("SceneBianglala4_PutarBianglala", Banner::Shown);
    buildNight();
    buildControls();
    buildWheel();
    timer = add(make<RideTimer>(), FrontZ);
    Convention::addBackButton(*this, FrontZ);
    playOpening();
}

void SceneBianglala4_PutarBianglala::buildNight()
{
    pictures.addTo(*this, "BGScenePutarBianglala", {512, 384}, SkyZ);
    add(make<ColourLayer>(Colour{17, 17, 81, 0}), SkyZ)->run(fadeTo(1, 155));
    pictures.addTo(*this, "CahayaMalam", {512, 384}, SkyZ);
    add(make<ColourLayer>(colours::clear), GlowZ)->run(fadeTo(1, 10));
    run(fireworksOver(*this));
}

void SceneBianglala4_PutarBianglala::buildControls()
{
    attendant = add(TolmiRes::createSkeletonByDataName("OmTaruk", 0.75f), {.at = inLayout(854, 146), .tag = Ready});
    attendant->play("Idle", Loop::Forever);
    pictures.addTo(*this, "MachineControl", {852, 190});
    speedCursor = pictures.addTo(*this, "KursorKecepatan", {leverStart.x, 18});
    speedLever = pictures.addTo(*this, "TuasKecepatan", leverStart);
    speedLever->setTag(Ready);
    hintPointer = add(TolmiRes::createSprite("Pointer.png"),
                      {.at = speedLever->position(), .z = HintZ, .scale = 0.5f, .anchor = Vec2{0.15f, 0.85f}});
    hintPointer->run(pullingToTheLeft());
}

void SceneBianglala4_PutarBianglala::buildWheel()
{
    wheelStand = add(wheelPictures.sprite("BianglalaTiang"), {.at = inLayout(359, 166), .scale = wheelScale});
    wheel = add(wheelPictures.sprite("BianglalaRangka"), {.at = inLayout(361, 331), .scale = wheelScale});
    for (int k = 0; k < gondolaCount; ++k) {
        const Gondola car(*wheel, k);
        // The gondolas are children of the scene and not of the wheel, so its rotation doesn't tip
        // them; `update` has to carry them along.
        Sprite* gondola = add(car.gondola, {.scale = wheelScale});
        gondola->add(car.gondolaBack, -1);
        gondola->add(car.doorRight);
        gondola->add(car.doorLeft);
        car.placePartsAround(gondola->size().centre());

        // The spread is half the gondola's box after scaling. The trail is the scene's child as
        // well, so `update` moves it too.
        ParticleSystem* trail = ParticleSystem::flower(
            {.rate = 10, .spread = gondola->boundingBox().size().centre(), .life = {0.5, 0.5}, .gravity = {0, -100}});
        gondolas.push_back({car, add(trail, {.at = gondola->position(), .z = GlowZ})});
    }
}

void SceneBianglala4_PutarBianglala::playOpening()
{
    onfreeze();
    Convention::startTheme(3);
    playEffect("sfx/narasi_bianglala4");
    playEffect("sfx/bianglala_mesin", true);
    playEffect("sfx/cring6", true);
    startUpdates();
    timer->run(popIn(0.15f));
    backButton->run(popIn(0.25f));
    after(0.5f, [this] { afterOpening(); });
}

void SceneBianglala4_PutarBianglala::afterOpening()
{
    unfreeze();
    exitTarget = rideOver;
    timer->start([this] {
        onfreeze();
        Convention::showResult(*this, 2);
    });
}

bool SceneBianglala4_PutarBianglala::touchBegan(const Touch& touch)
{
    if (frozen)
        return false;
    if (speedLever->boundingBox().contains(touch.location)) {
        speedLever->setTag(Held);
        // Remembers where on the lever the finger is, so that the lever doesn't jump: grabbed 10
        // to the right of its x, it stays 10 to the left of the finger.
        touchOffset = touch.location.x - speedLever->x();
    }
    return true;
}

void SceneBianglala4_PutarBianglala::touchMoved(const Touch& touch)
{
    const float x = touch.location.x - touchOffset;
    const float pulled = inLayout(leverStart).x - x;
    // Both ends are excluded, and a move beyond them is ignored, which leaves the lever at its
    // last accepted place.
    if (speedLever->tag() != Held || pulled <= 0 || pulled >= leverTravel)
        return;
    speedLever->setX(x);
    speedCursor->setX(x);
    hintPointer->stopAllActions();
    hintPointer->setVisible(false);
}

void SceneBianglala4_PutarBianglala::touchEnded(const Touch&)
{
    // The lever stays where it is let go, and so the wheel keeps its speed.
    speedLever->setTag(Ready);
}

void SceneBianglala4_PutarBianglala::update(float seconds)
{
    // A pull of 60 gives 70, and with the base of 20 the wheel turns at 90 degrees a second.
    const float leverSpeed = (inLayout(leverStart).x - speedLever->x()) * speedPerTravel;
    wheelSpeed = baseSpeed + leverSpeed;
    // He can cheer just on frames where the lever has been pulled further, with a chance of one in
    // four on each.
    if (leverSpeed > lastLeverSpeed && attendant->tag() == Ready && randomInt(0, 3) == 3)
        cheer();
    lastLeverSpeed = leverSpeed;

    wheel->setRotation(wheel->rotation() + wheelSpeed * seconds);
    if (wheelSpeed > shakingSpeed && !shaking)
        shake();
    for (const GlowingGondola& car : gondolas) {
        car.followAnchor();
        car.trail->setPosition(car.gondola->position());
        car.trail->setRate(wheelSpeed);
    }
}

void SceneBianglala4_PutarBianglala::cheer()
{
    playEffect("sfx/om_taruk_senang");
    // Keeps `update` from starting another cheer until the third queued rest begins.
    attendant->setTag(Done);
    attendant->setTimeScale(1.5f);
    attendant->restart("Senang");
    // Two rounds of rest keep him from cheering all the time.
    attendant->queue("Idle");
    attendant->queue("Idle");
    attendant->queue("Idle").onStart([this] {
        attendant->setTag(Ready);
        attendant->setTimeScale(1);
        attendant->restart("Idle", Loop::Forever);
    });
}

void SceneBianglala4_PutarBianglala::shake()
{
    shaking = true;
    const Action jolt = sequence(moveBy(0.05f, {2, 0}), moveBy(0.05f, {-2, 0}));
    // The jolts overlap: the stand moves from 0 to 0.1 seconds and the wheel from 0.05 to 0.15.
    // The flag clears at 0.15, when the gondolas are upright again too. Each jolt undoes its own
    // move, so repeated shakes leave the wheel and stand in place.
    wheel->run(sequence(delay(0.05f), jolt));
    wheelStand->run(sequence(jolt, delay(0.05f), call([this] { shaking = false; })));
    for (const GlowingGondola& car : gondolas)
        car.gondola->run(sequence(rotateTo(0.05f, 5), rotateTo(0.05f, -5), rotateTo(0.05f, 0)));
}

void SceneBianglala4_PutarBianglala::ButtonBackCallback(Node*)
{
    if (!frozen)
        Convention::goBack(*this);
}

} // namespace fair
