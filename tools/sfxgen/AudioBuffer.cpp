/*
 * Stores a clip's samples and edits them in place: level, end ramps and trimming. The frame count
 * is derived from the vector's length and the channel count, so a resize is all a trim needs.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

std::size_t Frames(double seconds)
{
    // Negative times become 0 before the cast to an unsigned type; 1.2 s gives 52920 frames.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * SAMPLE_RATE));
}

AudioBuffer::AudioBuffer(int channels, std::size_t frames)
    : m_Channels(channels), m_Samples(frames * static_cast<std::size_t>(channels), 0.0f)
{
}

AudioBuffer AudioBuffer::FromMono(std::vector<float> samples)
{
    AudioBuffer b(1, 0);
    b.m_Samples = std::move(samples);
    return b;
}

float AudioBuffer::Peak() const
{
    float p = 0.0f;
    for (float s : m_Samples)
        p = std::max(p, std::fabs(s));
    return p;
}

void AudioBuffer::Scale(float gain)
{
    for (float& s : m_Samples)
        s *= gain;
}

void AudioBuffer::NormalizePeak(float dbfs)
{
    const float peak = Peak();
    // Silence has no level to raise, and dividing by its peak would fail.
    if (peak <= 0.0f)
        return;
    // With dbfs = -1 the target is about 0.891, so a peak of 0.5 is scaled by about 1.78.
    Scale(std::pow(10.0f, dbfs / 20.0f) / peak);
}

void AudioBuffer::FadeIn(double seconds)
{
    // The member Frames() hides the free function, hence the qualified name.
    const std::size_t n = std::min(Frames(), sfxgen::Frames(seconds));
    for (std::size_t f = 0; f < n; ++f)
        for (int c = 0; c < m_Channels; ++c)
            At(f, c) *= static_cast<float>(f) / static_cast<float>(n);
}

void AudioBuffer::FadeOut(double seconds)
{
    const std::size_t total = Frames();
    const std::size_t n = std::min(total, sfxgen::Frames(seconds));
    // Counts back from the end, so the last frame is multiplied by 0.
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < m_Channels; ++c)
            At(total - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

void AudioBuffer::TrimTail(float threshold)
{
    std::size_t last = Frames();
    while (last > 0) {
        bool loud = false;
        // One loud channel keeps the whole frame, so the channels stay aligned.
        for (int c = 0; c < m_Channels; ++c)
            loud = loud || std::fabs(At(last - 1, c)) >= threshold;
        if (loud)
            break;
        --last;
    }
    m_Samples.resize(last * static_cast<std::size_t>(m_Channels));
}

} // namespace sfxgen
