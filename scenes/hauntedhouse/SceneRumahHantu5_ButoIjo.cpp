/*
 * The cannon shoots on a timer, the finger only aims it, and five hits end the scene. The ghost's
 * name is the state that ties this together: while it reads `collided`, shot ticks are not
 * counted, and the ghost neither moves nor can be hit. The timer puts bullets into `bullets`; each
 * frame, update first tests them against the hit box in patrol and then moves or removes them in
 * moveBullets. takeHit sets the name and a queued idle animation sets it back, except after the
 * last hit, which leads through win to playClosing.
 */
#include "scenes/hauntedhouse/SceneRumahHantu5_ButoIjo.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Effects.h"
#include "scenes/common/PictureFolder.h"

#include <algorithm>

namespace fair {
namespace {

constexpr PictureFolder pictures{"SceneRumahHantu5_ButoIjo"};

/// The ghost's name tells whether it patrols, or reels from a hit.
constexpr const char* patrolling = "notCollided";
constexpr const char* reeling = "collided";

constexpr float cannonScale = 0.75f;
// The timer ticks every 0.25 seconds, so seven ticks make one shot per 1.75 seconds of patrol.
constexpr int ticksBetweenShots = 7;
constexpr float bulletSpeed = 700;
// Tied to the starting value of hitsLeft: five hits of 20 use up the 100 percent that the bar
// starts with.
constexpr float lifePerHit = 20;

bool isSpent(const Node& bullet)
{
    // The last test catches a bullet that has finished bursting, since takeHit ends the burst with
    // hide.
    return bullet.x() < -100 || bullet.x() > fromRight(1124, 0).x || bullet.y() > 868 || !bullet.isVisible();
}

} // namespace

Scene* SceneRumahHantu5_ButoIjo::scene()
{
    return Convention::sceneOf(make<SceneRumahHantu5_ButoIjo>());
}

// The first aim is straight above the cannon, so the shots go upwards until the child touches the
// screen.
SceneRumahHantu5_ButoIjo::SceneRumahHantu5_ButoIjo() : aimPoint(inLayout(512, 384))
{
    Convention::announce("SceneRumahHantu5_ButoIjo", Banner::Shown);
    pictures.addTo(*this, "BGHantuGuling", {512, 384});
    buildLifeBar();
    ghost = add(TolmiRes::createSkeletonByDataName("HantuGulingIjo"),
                {.at = inLayout(512, 671), .scale = 0.75f, .tag = 1, .name = patrolling});
    ghost->play("Idle", Loop::Forever);
    hitBox = add(make<ColourLayer>(colours::clear, Size{70, 120}));
    Convention::addBackButton(*this, 0);
    buildCannon();
    // Comes last because it starts the updates, and these use the ghost and the hit box.
    playOpening();
}

void SceneRumahHantu5_ButoIjo::buildLifeBar()
{
    Sprite* lifeBarEmpty = add(pictures.sprite("BarNyawaKosong"), {.at = fromRight(839, 579), .z = 2});
    const Vec2 centre = lifeBarEmpty->size().centre();
    // Mirrored, so that it empties from the left.
    lifeBar = lifeBarEmpty->add(
        make<ProgressTimer>(TolmiRes::picture(pictures("BarNyawaPenuh")), ProgressTimer::Rightwards, 100.f),
        {.at = centre, .scale = Scale{-1, 1}});
    // Sits at the left end, where the mirrored bar begins to empty; drainLife moves it along with
    // that edge.
    lifeIcon = lifeBarEmpty->add(pictures.sprite("IconTengkorak"), {.at = Vec2{0, centre.y}});
}

void SceneRumahHantu5_ButoIjo::buildCannon()
{
    cannon = add(pictures.sprite("Meriam"),
                 {.at = inLayout(512, 43), .z = 1, .scale = cannonScale, .anchor = Vec2{0.5f, 0.2f}});
    add(pictures.sprite("MeriamPoros"), {.at = inLayout(512, 38), .z = 2, .scale = cannonScale});
    // As a child of the cannon it turns with the barrel, so its world position is where the next
    // bullet starts.
    muzzle = cannon->add(make<Node>(), {.at = cannon->size().centre() + Vec2{0, 70}});
    muzzleFlash = add(ParticleSystem::fireworks({.rate = 0,
                                                 .spread = {10, 0},
                                                 .life = {0.25, 0.25},
                                                 .speed = {100, 100},
                                                 .colour = colours::white,
                                                 .additive = true}),
                      {.scale = 2});
}

void SceneRumahHantu5_ButoIjo::playOpening()
{
    Challenge::open(*this, 3, "sfx/narasi_rumah_hantu6");
    startUpdates();
}

void SceneRumahHantu5_ButoIjo::afterOpening()
{
    unfreeze();
    // shotTimer holds first the delay and then the repeating timer, so that playClosing can stop
    // whichever is running.
    shotTimer = after(1.5f, [this] { shotTimer = every(0.25f, [this] { shootingBullet(); }); });
}

void SceneRumahHantu5_ButoIjo::playClosing()
{
    stop(shotTimer);
    Challenge::close(*this);
}

bool SceneRumahHantu5_ButoIjo::touchBegan(const Touch& touch)
{
    if (!frozen)
        aimAt(touch.location);
    return !frozen;
}

void SceneRumahHantu5_ButoIjo::touchMoved(const Touch& touch)
{
    aimAt(touch.location);
}

void SceneRumahHantu5_ButoIjo::aimAt(Vec2 finger)
{
    // The cannon never points at the floor.
    if (finger.y <= 150)
        return;
    aimPoint = finger;
    const Vec2 line = finger - cannon->position();
    // x over y, because rotation 0 points straight up; 58 roughly turns radians into degrees. A
    // finger 200 right and 200 above gives atan(1) = 0.785, so about 45.5 degrees.
    cannon->setRotation(58 * std::atan(line.x / line.y));
}

void SceneRumahHantu5_ButoIjo::shootingBullet()
{
    // The order matters: while the ghost reels, `||` stops before the increment, so the count
    // waits and goes on from the same tick afterwards.
    if (ghost->name() == reeling || ++shotTick < ticksBetweenShots)
        return;
    shotTick = 0;
    fire();
}

void SceneRumahHantu5_ButoIjo::fire()
{
    const Vec2 start = muzzle->worldPosition();
    // Ends a recoil that is still running, so that two do not pull at the scale together.
    cannon->stopAllActions();
    cannon->run(sequence(scaleTo(0.1f, {0.8f, 0.65f}), backOut(scaleTo(0.25f, cannonScale))));

    ParticleSystem* trail =
        add(ParticleSystem::flower({.rate = 300, .spread = {20, 20}, .life = {0.25, 0.25}, .speed = {20, 20}}),
            {.at = start});
    Sprite* bullet = add(pictures.sprite("Peluru1"),
                         {.at = start, .scale = Scale{1, 0.5f}, .rotation = cannon->rotation(), .tag = Flying});
    bullet->run(elasticOut(scaleTo(1, {0.7f, 0.8f})));
    // The direction is fixed here; aiming elsewhere later does not bend the flight. The trail is a
    // node of its own, which moveBullets has to move and remove together with the bullet.
    bullets.push_back({(aimPoint - start) / distance(aimPoint, start), bullet, trail});

    TolmiAudio::stop(launchSound);
    playEffect("sfx/shoot");
    muzzleFlash->setPosition(start);
    muzzleFlash->setRotation(cannon->rotation());
    muzzleFlash->setRate(400);
    after(0.15f, [this] {
        launchSound = playEffect("sfx/firework_launch1");
        muzzleFlash->setRate(0);
    });
}

void SceneRumahHantu5_ButoIjo::update(float seconds)
{
    if (ghost->name() == patrolling)
        patrol();
    moveBullets(seconds);
}

void SceneRumahHantu5_ButoIjo::patrol()
{
    const float step = ghostDirection * ghostStep;
    ghost->shift({step, 0});
    hitBox->setPosition(ghost->position() + Vec2{-35, -240});
    // The limits include the step, so the ghost passes them a little before it turns. With a step
    // of 5 it turns back below 166 on the left and above 858 on the right.
    if (ghost->x() < inLayout(171, 0).x + step)
        ghostDirection = 1;
    else if (ghost->x() > inLayout(853, 0).x + step)
        ghostDirection = -1;

    const auto hit = std::ranges::find_if(bullets, [this](const PELURU& bullet) {
        return bullet.sprite->boundingBox().intersects(hitBox->boundingBox());
    });
    if (hit != bullets.end())
        takeHit(*hit->sprite);
}

void SceneRumahHantu5_ButoIjo::moveBullets(float seconds)
{
    for (const auto& [direction, sprite, trail] : bullets) {
        if (sprite->tag() == Flying)
            sprite->shift(direction * bulletSpeed * seconds);
        trail->setPosition(sprite->position());
        if (isSpent(*sprite)) {
            sprite->removeFromParent();
            trail->removeFromParent();
        }
    }
    // Bullets removed above have no parent any more. They are erased after the loop, because
    // erasing inside it would invalidate the iteration.
    std::erase_if(bullets, [](const PELURU& bullet) { return !bullet.sprite->parent(); });
}

void SceneRumahHantu5_ButoIjo::takeHit(Sprite& bullet)
{
    TolmiAudio::stop(launchSound);
    for (const char* sound : {"sfx/crash", "sfx/cring1", "sfx/hantu_buto_ijo1"})
        playEffect(sound);
    // Stops the flight in moveBullets, while the bullet stays listed for the 0.6 seconds of its
    // burst.
    bullet.setTag(Bursting);
    bullet.stopAllActions();
    bullet.run(sequence(scaleTo(0.1f, {1.3f, 0.7f}), spawn(fadeOut(0.5f), sineOut(scaleTo(0.5f, 1.5f))), hide()));
    starBurst(*this, bullet.position());

    // The ghost gets faster with each hit: 6 units a frame after the first, 9 after the fourth.
    ++ghostStep;
    ghost->setName(reeling);
    drainLife();
    // Returns before the recovery is queued, so the name stays `collided` and no further shot or
    // hit can follow.
    if (hitsLeft < 1) {
        win();
        return;
    }
    ghost->setTimeScale(1.5f);
    ghost->restart("Kena");
    ghost->queue("Idle");
    // The ghost recovers when the second idle starts, that is after the whole hit animation and
    // one round of idling.
    ghost->queue("Idle", Loop::Forever).onStart([this] {
        ghost->setName(patrolling);
        ghost->setTimeScale(1);
    });
}

void SceneRumahHantu5_ButoIjo::drainLife()
{
    const float life = lifePerHit * --hitsLeft;
    // The width of the slice about to vanish. On the first hit life falls to 80, so the icon moves
    // by (100 - 80) / 100, a fifth of the bar.
    const float lostWidth = lifeBar->width() * (lifeBar->percentage() - life) / 100;
    lifeBar->run(sequence(delay(0.25f), backOut(progressTo(0.25f, life))));
    lifeIcon->run(sequence(delay(0.25f), PlayEffect("sfx/ciut2"), backOut(moveBy(0.25f, {lostWidth, 0}))));
}

void SceneRumahHantu5_ButoIjo::win()
{
    onfreeze();
    playEffect("sfx/cheers");
    ghost->restart("Dead").onEnd([this] {
        // Set before playClosing, so the result is in place when Challenge::close is called.
        CustomVar::CHALLENGE_STATE = CustomVar::CHALLENGE_WON;
        playEffect("sfx/cring3");
        playEffect("sfx/ciut3");
        ghost->run(sequence(delay(1), fadeOut(0.25f), call([this] { playClosing(); })));
    });
}

} // namespace fair
