/*
 * Supplies decorations for a sea scene: the gulls go straight into the caller's node and start
 * moving at once, while the bubbles and the splash come back without a parent, for the caller to
 * add and place.
 */
#include "scenes/rides/Seaside.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"

namespace fair::seaside {
namespace {

struct Gull {
    const char* picture;
    Vec2 at;
    // The vertical part of the offset handed to drift. Its sign differs between gulls, so they are
    // not all given the same movement.
    float bob;
};

constexpr Gull gulls[] = {
    {"BurungCamar1.png", {340, 611}, 10}, {"BurungCamar2.png", {698, 585}, -10}, {"BurungCamar3.png", {845, 629}, 10},
    {"BurungCamar3.png", {493, 623}, -5}, {"BurungCamar3.png", {131, 569}, -5},
};

} // namespace

std::string fishName(int type)
{
    return format("Ikan%d", type);
}

void addGulls(Node& parent, const std::string& folder)
{
    // The folder is joined to the picture's name as it stands: "sea/" gives
    // "sea/BurungCamar1.png", while "sea" would run the two together.
    for (const auto& [picture, at, bob] : gulls)
        parent.add(TolmiRes::createSprite(folder + picture), {.at = inLayout(at)})->run(drift(1, {0, bob}));
}

ParticleSystem* makeBubbles(const ParticleSettings& settings)
{
    ParticleSystem* bubbles = ParticleSystem::flower({.colour = colours::white, .additive = false});
    bubbles->configure(settings);
    bubbles->setScale(0.5f);
    TolmiRes::setParticleTexture(bubbles, "particles/Gelembung.png", true);
    return bubbles;
}

Sprite* makeSplash()
{
    Sprite* splash = TolmiRes::createSprite("EfekTercyebur.png");
    splash->setAnchor({0.5f, 0});
    return splash;
}

} // namespace fair::seaside
