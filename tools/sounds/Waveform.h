#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace packer {

/// A sound in memory, for mixing and levelling. Levels are in dB relative to full scale.
class Waveform {
public:
    static constexpr int sampleRate = 44100;

    /// From interleaved 32-bit floats.
    explicit Waveform(int channels, std::string_view raw = {});
    std::string raw() const;

    int channels() const { return channels_; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
    double peak() const;
    /// The mean level of the loud moments, so that pauses and dying tails do not count.
    double loudness() const;

    void amplify(double decibels);
    /// Adds `other`, starting `at` seconds in, and grows to hold it.
    void mix(const Waveform& other, double at);
    /// Slides the pitch by `glide` semitones from start to end, and swings it by `depth` at `rate` hertz.
    void bend(double glide, double rate, double depth);
    /// Cuts the silence from both ends.
    void trim();
    /// Makes a round of exactly this length: what rings on past the end is heard over the start, so the join is
    /// seamless.
    void foldIntoLoop(double seconds);

private:
    std::size_t frames() const { return samples_.size() / channels_; }
    std::size_t samplesIn(double seconds) const;

    int channels_;
    std::vector<float> samples_;
};

} // namespace packer
