/*
 * Makes star bursts, a drag trail, a pointer and a tapping action for screens to use. Settings go
 * on in layers, the preset first and the caller's last, so that the later one wins. The bursts
 * come back already added to their parent; the trail and the pointer are still to be added.
 */
#include "scenes/common/Effects.h"

#include "library/TolmiRes.h"

namespace fair {

ParticleSystem* plainStarBurst(Node& parent, Vec2 at, int z, const ParticleSettings& named)
{
    ParticleSystem* burst = ParticleSystem::flower(
        {.duration = 0.15f, .life = {0.5, 0.5}, .speed = {250, 200}, .additive = false, .removeWhenFinished = true});
    burst->configure(named);
    burst->setCameraMask(parent.cameraMask());
    TolmiRes::setParticleTexture(burst, "BintangBesar.png");
    return parent.add(burst, {.at = at, .z = z, .scale = 0.5f});
}

ParticleSystem* starBurst(Node& parent, Vec2 at, int z, const ParticleSettings& changes)
{
    ParticleSystem* burst =
        plainStarBurst(parent, at, z, {.rate = 100, .spread = {50, 30}, .colour = colours::white, .alphaVariance = 1});
    burst->configure(changes);
    return burst;
}

ParticleSystem* makeDragTrail()
{
    return ParticleSystem::flower(
        {.rate = 0, .spread = {20, 20}, .life = {0.5, 0.5}, .speed = {50, 50}, .gravity = {0, -300}});
}

Sprite* makeHintPointer()
{
    Sprite* pointer = TolmiRes::createSprite("Pointer.png");
    pointer->setAnchor({0, 1});
    pointer->setVisible(false);
    return pointer;
}

// One round lasts a second: 0.25 s to shrink, 0.25 s held, 0.25 s to come back, 0.25 s at rest.
Action tapping(float pressedScale)
{
    return forever(spawn(scaleTo(0.25f, pressedScale), tintTo(0.25f, colours::grey)), delay(0.25f),
                   spawn(scaleTo(0.25f, 1), tintTo(0.25f, colours::white)), delay(0.25f));
}

} // namespace fair
