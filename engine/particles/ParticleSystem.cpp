/*
 * Emits particles, moves them and draws them as copies of one picture. Each update first emits,
 * then moves the particles, newborn ones included, and then erases those whose life is over;
 * drawing reads what is left. A particle keeps an offset in the node's own axes and the point
 * where it was born, and one helper combines the two for both drawing and position queries. The
 * recipe holds the preset with the settings laid over it.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

/// A particle shrinks away in its last moment instead of blinking out.
constexpr float vanishSeconds = 0.12f;

/// From the C library's generator, so that decoration takes no numbers from the shared one.
float vary(Varied value)
{
    // The random factor runs from -1 to 1, so {4, 1} gives 3 to 5. The 2.0 comes first to keep the
    // division out of whole numbers.
    return value.mean + value.variance * static_cast<float>(2.0 * std::rand() / RAND_MAX - 1);
}

ParticleSystem::Shade vary(ParticleSystem::Shade shade, const ParticleSystem::Shade& variance)
{
    for (std::size_t i = 0; i < shade.size(); ++i)
        shade[i] = std::clamp(vary({shade[i], variance[i]}), 0.0f, 1.0f);
    return shade;
}

ParticleSystem::Shade shadeOf(Colour colour)
{
    return {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
}

Colour between(const ParticleSystem::Shade& from, const ParticleSystem::Shade& to, float share)
{
    const auto byte = [&](int i) { return static_cast<std::uint8_t>(std::lerp(from[i], to[i], share) * 255 + 0.5f); };
    return {byte(0), byte(1), byte(2), byte(3)};
}

/// A white picture; `glowAt` gives its alpha at each point from (-1, -1) to (1, 1).
Picture glowing(const char* name, float (*glowAt)(Vec2))
{
    constexpr int radius = 24;
    Image image = Image::filled(2 * radius, 2 * radius, colours::white);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float glow = glowAt(Vec2{x + 0.5f - radius, y + 0.5f - radius} / radius);
            image.at(x, y).a = static_cast<std::uint8_t>(255 * std::clamp(glow, 0.0f, 1.0f));
        }
    return Picture::fromTexture(Texture::fromImage(name, std::move(image)));
}

float softDot(Vec2 point)
{
    // Full strength up to about 0.29 from the centre, where (1 - 0.29) * 1.4 reaches 1, then a
    // smooth fall to 0 at the rim.
    const float depth = std::clamp((1 - point.length()) * 1.4f, 0.0f, 1.0f);
    return depth * depth * (3 - 2 * depth);
}

float glintingDot(Vec2 point)
{
    // The square roots pull the shape in between the axes: along an axis it reaches 0.88, on the
    // diagonal only 0.22 in x and y.
    const float rays = 5 * (1 - std::sqrt(std::abs(point.x)) - std::sqrt(std::abs(point.y))) - 0.3f;
    return std::max(rays, 0.12f * softDot(point * 1.3f));
}

const Picture& defaultPicture(bool glints)
{
    static const Picture soft = glowing("soft dot", softDot);
    static const Picture glinting = glowing("glinting dot", glintingDot);
    return glints ? glinting : soft;
}

} // namespace

ParticleSystem::ParticleSystem(const Recipe& preset, const ParticleSettings& settings)
    : recipe_(preset), picture_(defaultPicture(preset.glints))
{
    configure(settings);
    startUpdates();
}

void ParticleSystem::configure(const ParticleSettings& settings)
{
    const auto take = [](auto& value, const auto& setting) { value = setting.value_or(value); };
    take(recipe_.rate, settings.rate);
    take(recipe_.duration, settings.duration);
    take(recipe_.capacity, settings.capacity);
    take(recipe_.spread, settings.spread);
    take(recipe_.life, settings.life);
    take(recipe_.speed, settings.speed);
    take(recipe_.size, settings.size);
    take(recipe_.angle.mean, settings.angle);
    take(recipe_.gravity, settings.gravity);
    take(recipe_.tangentialAcceleration, settings.tangentialAcceleration);
    take(recipe_.startSpin, settings.startSpin);
    // Has to come before `endColour`, which replaces the end shade set here, and before
    // `alphaVariance`, which refills part of the variance cleared here. With `colour` alone, a
    // particle keeps one colour and alpha all its life.
    if (settings.colour) {
        recipe_.startShade = recipe_.endShade = shadeOf(*settings.colour);
        recipe_.shadeVariance = {};
    }
    if (settings.endColour)
        recipe_.endShade = shadeOf(*settings.endColour);
    take(recipe_.shadeVariance.back(), settings.alphaVariance);
    take(recipe_.additive, settings.additive);
    take(recipe_.grouped, settings.grouped);
    take(recipe_.removeWhenFinished, settings.removeWhenFinished);
}

void ParticleSystem::update(float seconds)
{
    const bool isEndless = recipe_.duration < 0;
    // Emits only for the part of the step inside the duration: with 0.08 s set and 0.05 s elapsed,
    // a step of 0.1 s emits for 0.03 s.
    emit(isEndless ? seconds : std::clamp(static_cast<float>(recipe_.duration - elapsed_), 0.0f, seconds));
    elapsed_ += seconds;

    for (Particle& particle : particles_)
        move(particle, seconds);
    // Given steps of zero or more, whatever is left has more life than age, so `draw` does not
    // divide by a life of zero.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    if (recipe_.removeWhenFinished && !isEndless && elapsed_ >= recipe_.duration && particles_.empty())
        removeFromParent();
}

void ParticleSystem::emit(float seconds)
{
    // At 30 a second and steps of 1/60 s, `due_` gains 0.5 a step, so a particle comes every
    // second step. At full capacity the count still runs down, so no backlog bursts out once there
    // is room.
    for (due_ += std::max(recipe_.rate, 0.0f) * seconds; due_ >= 1; --due_)
        if (count() < recipe_.capacity)
            particles_.push_back(newParticle());
}

ParticleSystem::Particle ParticleSystem::newParticle() const
{
    const float direction = radians(vary(recipe_.angle));
    return {.birthplace = position(),
            .offset = {vary({0, recipe_.spread.x}), vary({0, recipe_.spread.y})},
            .velocity = Vec2{std::cos(direction), std::sin(direction)} * vary(recipe_.speed),
            .age = 0,
            .life = vary(recipe_.life),
            .size = vary(recipe_.size),
            .startShade = vary(recipe_.startShade, recipe_.shadeVariance),
            .endShade = vary(recipe_.endShade, recipe_.shadeVariance)};
}

void ParticleSystem::move(Particle& particle, float seconds) const
{
    Vec2 acceleration = recipe_.gravity;
    if (const float reach = particle.offset.length(); reach > 0) {
        const Vec2 outward = particle.offset / reach;
        acceleration += outward * recipe_.radialAcceleration;
        acceleration += Vec2{-outward.y, outward.x} * recipe_.tangentialAcceleration;
    }
    particle.velocity += acceleration * seconds;
    particle.offset += particle.velocity * seconds;
    particle.age += seconds;
}

Vec2 ParticleSystem::localPosition(const Particle& particle, const Transform& fromParent) const
{
    // The birthplace is taken back through the emitter's present transform, so that applying that
    // transform again returns it to the same spot and a moving emitter leaves its particles
    // behind.
    return recipe_.grouped ? particle.offset : fromParent(particle.birthplace) + particle.offset;
}

std::vector<Vec2> ParticleSystem::positions() const
{
    const Transform toParent = transform();
    const Transform fromParent = toParent.inverse();
    std::vector<Vec2> places;
    for (const Particle& particle : particles_)
        places.push_back(toParent(localPosition(particle, fromParent)));
    return places;
}

void ParticleSystem::draw(Canvas& canvas) const
{
    if (picture_.isEmpty())
        return;
    // The picture keeps its proportions, and covers the area of a square of the particle's size.
    const float pictureSide = std::sqrt(picture_.size.width * picture_.size.height);
    const Transform centred = Transform::translation(-picture_.size.centre());
    const Transform fromParent = transform().inverse();
    for (const Particle& particle : particles_) {
        const float lived = particle.age / particle.life;
        // A particle of size 24 with a picture 48 by 48 gets 0.5; with 0.06 s left to live, the
        // second term halves that to 0.25.
        const float factor =
            particle.size / pictureSide * std::min((particle.life - particle.age) / vanishSeconds, 1.0f);
        Transform placement =
            Transform::rotation(recipe_.startSpin * (1 - lived)) * Transform::scaling({factor, factor});
        placement.origin = localPosition(particle, fromParent);
        canvas.drawPicture(picture_, placement * centred, between(particle.startShade, particle.endShade, lived),
                           recipe_.additive ? Blend::Additive : Blend::Normal);
    }
}

} // namespace engine
