#pragma once

// Signal helpers shared by the audio tests: clips made in code and the
// measurements (RMS, zero-crossing frequency) the tests compare.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace rs::test::audio {

inline std::shared_ptr<const engine::AudioClip> Sine(float hz, double seconds, int rate = 48000, float amplitude = 1.0f,
                                                     int channels = 1)
{
    const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<float> s(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) {
            s[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
        }
    }
    return engine::AudioClip::Create("sine" + std::to_string(static_cast<int>(hz)), std::move(s), channels, rate);
}

// Renders `seconds` of the null device in blocks and answers all of it.
inline std::vector<float> RenderSeconds(engine::AudioSystem& system, double seconds, int block = 512)
{
    std::vector<float> all;
    auto remaining = static_cast<long long>(std::llround(seconds * system.SampleRate()));
    while (remaining > 0) {
        const int n = static_cast<int>(std::min<long long>(block, remaining));
        const auto out = system.Render(n);
        all.insert(all.end(), out.begin(), out.end());
        remaining -= n;
    }
    return all;
}

// RMS of one channel of interleaved stereo, frames [from, to).
inline double Rms(std::span<const float> stereo, int channel, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    to = std::min(to, stereo.size() / 2);
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double v = stereo[i * 2 + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// RMS of a mono buffer, samples [from, to).
inline double RmsMono(std::span<const float> mono, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    to = std::min(to, mono.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(mono[i]) * mono[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Frequency from the rising zero crossings of one channel, frames [from, to).
inline double ZeroCrossingHz(std::span<const float> stereo, int channel, int rate, std::size_t from = 0,
                             std::size_t to = SIZE_MAX)
{
    to = std::min(to, stereo.size() / 2);
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        const float a = stereo[(i - 1) * 2 + static_cast<std::size_t>(channel)];
        const float b = stereo[i * 2 + static_cast<std::size_t>(channel)];
        if (a < 0.0f && b >= 0.0f) {
            ++crossings;
        }
    }
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

inline double ToDb(double ratio)
{
    return 20.0 * std::log10(ratio);
}

} // namespace rs::test::audio
