/*
 * Keeps a sound as interleaved floats and does the arithmetic of level and time on it. Levels are
 * measured in decibels, so a caller reaches a target by passing amplify() the difference. Times
 * are rounded to whole frames, one sample for each channel, which keeps the channels of a stereo
 * sound from changing places.
 */
#include "tools/sounds/Waveform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace packer {

namespace {

double amplitude(double decibels)
{
    return std::pow(10, decibels / 20);
}

} // namespace

Waveform::Waveform(int channels, std::string_view raw) : channels_(channels), samples_(raw.size() / sizeof(float))
{
    std::copy_n(raw.data(), samples_.size() * sizeof(float), reinterpret_cast<char*>(samples_.data()));
}

std::string Waveform::raw() const
{
    return {reinterpret_cast<const char*>(samples_.data()), samples_.size() * sizeof(float)};
}

std::size_t Waveform::samplesIn(double seconds) const
{
    return std::lround(seconds * sampleRate) * channels_;
}

// Silence and an empty wave give minus infinity, which recordLayer() catches as below its faintest
// peak.
double Waveform::peak() const
{
    float highest = 0;
    for (const float sample : samples_)
        highest = std::max(highest, std::abs(sample));
    return 20 * std::log10(highest);
}

double Waveform::loudness() const
{
    constexpr double momentSeconds = 0.05;
    constexpr double quietShare = 0.05; // of the loudest moment's power: 13 dB below it

    const std::size_t moment = samplesIn(momentSeconds);
    // One mean power for each 50 ms; the extra entry takes the unfinished last moment and keeps
    // max() from an empty range.
    std::vector<double> powers(samples_.size() / moment + 1);
    for (std::size_t i = 0; i < samples_.size(); ++i)
        powers[i / moment] += samples_[i] * samples_[i] / moment;

    const double gate = std::ranges::max(powers) * quietShare;
    std::erase_if(powers, [gate](double power) { return power < gate; });
    return 10 * std::log10(std::accumulate(powers.begin(), powers.end(), 0.0) / powers.size());
}

void Waveform::amplify(double decibels)
{
    const auto factor = static_cast<float>(amplitude(decibels));
    for (float& sample : samples_)
        sample *= factor;
}

void Waveform::mix(const Waveform& other, double at)
{
    const std::size_t start = samplesIn(at);
    samples_.resize(std::max(samples_.size(), start + other.samples_.size()));
    for (std::size_t i = 0; i < other.samples_.size(); ++i)
        samples_[start + i] += other.samples_[i];
}

void Waveform::bend(double glide, double rate, double depth)
{
    if (glide == 0 && depth == 0)
        return;

    std::vector<float> bent;
    // Walks through the old frames in steps of 2^(semitones / 12): with a glide of 12 the step is
    // 1.41 halfway and nears 2 at the end, so the sound also gets shorter. The walk stops before
    // the last frame because lerp needs the one after.
    for (double position = 0; position + 1 < frames();) {
        const auto frame = static_cast<std::size_t>(position);
        for (std::size_t i = frame * channels_; i < (frame + 1) * channels_; ++i)
            bent.push_back(std::lerp(samples_[i], samples_[i + channels_], static_cast<float>(position - frame)));

        const double swing = std::sin(2 * std::numbers::pi * rate * position / sampleRate);
        position += std::exp2((glide * position / frames() + depth * swing) / 12);
    }
    samples_ = std::move(bent);
}

void Waveform::trim()
{
    constexpr double silenceBelowPeak = 46;

    const double silence = amplitude(peak() - silenceBelowPeak);
    const auto isHeard = [silence](float sample) { return std::abs(sample) > silence; };
    const std::size_t trailing = std::find_if(samples_.rbegin(), samples_.rend(), isHeard) - samples_.rbegin();
    // Rounds down to whole frames: of 5 quiet stereo samples, 4 go.
    samples_.resize(samples_.size() - trailing / channels_ * channels_);
    const std::size_t leading = std::ranges::find_if(samples_, isHeard) - samples_.begin();
    samples_.erase(samples_.begin(), samples_.begin() + leading / channels_ * channels_);
}

void Waveform::foldIntoLoop(double seconds)
{
    // This is a divisor and must not be 0; the shortest loop in a table, 0.01 s, gives 441 frames.
    // A tail longer than one round wraps repeatedly, and a short sound is padded with silence.
    const std::size_t round = samplesIn(seconds);
    for (std::size_t i = round; i < samples_.size(); ++i)
        samples_[i % round] += samples_[i];
    samples_.resize(round);
}

} // namespace packer
