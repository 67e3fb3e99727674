#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

#include <array>

namespace engine {

/// A value that each particle draws from `mean` - `variance` to `mean` + `variance`.
struct Varied {
    float mean = 0;
    float variance = 0;

    constexpr Varied() = default;
    constexpr Varied(Number auto mean, Number auto variance)
        : mean(static_cast<float>(mean)), variance(static_cast<float>(variance))
    {
    }
};

/// An optional pair that can be written `{a, b}`.
template <class T>
struct OptionalPair : std::optional<T> {
    using std::optional<T>::optional;
    constexpr OptionalPair(Number auto a, Number auto b) : std::optional<T>(T{a, b}) {}
};

/// Changes to a particle preset. What is left out stays as it is.
struct ParticleSettings {
    /// Particles a second.
    std::optional<float> rate{};
    /// Seconds of emitting, or `ParticleSystem::endless`.
    std::optional<float> duration{};
    /// The most that live at once.
    std::optional<int> capacity{};
    /// The variance of the place of birth.
    OptionalPair<Vec2> spread{};
    OptionalPair<Varied> life{};
    OptionalPair<Varied> speed{};
    /// How wide a particle is.
    OptionalPair<Varied> size{};
    /// The direction of flight, in degrees anticlockwise from the right.
    std::optional<float> angle{};
    OptionalPair<Vec2> gravity{};
    /// Anticlockwise around the emitter.
    std::optional<float> tangentialAcceleration{};
    /// A particle turns from this angle to upright in its life.
    std::optional<float> startSpin{};
    /// The start and the end colour, without variance.
    std::optional<Colour> colour{};
    std::optional<Colour> endColour{};
    /// From 0 to 1, at start and end: 1 is the colour variance (0, 0, 0, 1).
    std::optional<float> alphaVariance{};
    std::optional<bool> additive{};
    /// Whether the particles move along with the emitter.
    std::optional<bool> grouped{};
    std::optional<bool> removeWhenFinished{};
};

/// An emitter and its particles. The node's scale and rotation apply to their sizes, speeds and spreads.
///
///     add(ParticleSystem::flower({.rate = 300, .spread = {20, 20}, .life = {0.25, 0.25}}), {.at = finger});
class ParticleSystem : public Node {
public:
    static constexpr float endless = -1;

    /// Falls from a line as wide as the window, and starts out at its top.
    static ParticleSystem* rain(const ParticleSettings& settings = {});
    /// Drifts down from across the top of the window.
    static ParticleSystem* snow(const ParticleSettings& settings = {});
    /// Flies all round, softly swirling; additive.
    static ParticleSystem* flower(const ParticleSettings& settings = {});
    /// A fountain upward.
    static ParticleSystem* fireworks(const ParticleSettings& settings = {});
    /// A glowing ball; additive.
    static ParticleSystem* sun(const ParticleSettings& settings = {});
    /// One burst.
    static ParticleSystem* explosion(const ParticleSettings& settings = {});

    /// Red, green, blue and alpha from 0 to 1.
    using Shade = std::array<float, 4>;

    /// Everything that makes an emitter what it is.
    struct Recipe {
        float rate = 0;
        float duration = endless;
        int capacity = 500;
        Vec2 spread{};
        Varied life{};
        Varied speed{};
        Varied angle{90, 180};
        Varied size{};
        Vec2 gravity{};
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        float startSpin = 0;
        Shade startShade{1, 1, 1, 1};
        Shade endShade{1, 1, 1, 0};
        Shade shadeVariance{};
        /// A dot with a small core and four rays, so that a crowd of large ones does not merge into one blot.
        bool glints = false;
        bool additive = false;
        bool grouped = false;
        bool removeWhenFinished = false;
    };

    ParticleSystem(const Recipe& preset, const ParticleSettings& settings);

    void configure(const ParticleSettings& settings);
    float rate() const { return recipe_.rate; }
    void setRate(float perSecond) { recipe_.rate = perSecond; }
    /// Replaces the soft dot.
    void setPicture(Picture picture) { picture_ = std::move(picture); }
    const Picture& picture() const { return picture_; }

    int count() const { return static_cast<int>(particles_.size()); }
    /// Where the living particles are, in the parent's space.
    std::vector<Vec2> positions() const;

    void draw(Canvas& canvas) const override;

protected:
    void update(float seconds) override;

private:
    struct Particle {
        /// Where the emitter stood at its birth, in the parent's space.
        Vec2 birthplace;
        Vec2 offset;
        Vec2 velocity;
        float age;
        float life;
        float size;
        Shade startShade;
        Shade endShade;
    };

    void emit(float seconds);
    Particle newParticle() const;
    void move(Particle& particle, float seconds) const;
    Vec2 localPosition(const Particle& particle, const Transform& fromParent) const;

    Recipe recipe_;
    Picture picture_;
    std::vector<Particle> particles_;
    double elapsed_ = 0;
    /// The part of a particle that is left over from the last step.
    float due_ = 0;
};

} // namespace engine
