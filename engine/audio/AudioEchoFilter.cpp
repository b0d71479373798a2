/*
 * Mixes the input with a delayed copy that feeds back into its own delay line. Setters clamp and
 * store the parameters; ProcessBlock loads them once per block, so a change takes effect at the
 * next block.
 */
#include "engine/audio/AudioEchoFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioEchoFilter::SetDelay(float milliseconds)
{
    Store(m_Delay, std::clamp(milliseconds, 10.0f, 5000.0f));
}
void AudioEchoFilter::SetDecayRatio(float ratio)
{
    Store(m_Decay, std::clamp(ratio, 0.0f, 1.0f));
}
void AudioEchoFilter::SetDryMix(float mix)
{
    Store(m_Dry, std::clamp(mix, 0.0f, 1.0f));
}
void AudioEchoFilter::SetWetMix(float mix)
{
    Store(m_Wet, std::clamp(mix, 0.0f, 1.0f));
}

void AudioEchoFilter::ClearState()
{
    m_Line.Clear();
}

void AudioEchoFilter::ProcessBlock(float* interleaved, int frames, int channels, int sampleRate)
{
    // Also true on the first block, as both fields start at 0. Later blocks of the same layout
    // allocate nothing here.
    if (channels != m_Channels || sampleRate != m_Rate) {
        // Room for the longest delay, allocated once per layout.
        m_Line.Resize(static_cast<std::size_t>(sampleRate) * 5u + 1u, static_cast<std::size_t>(channels));
        m_Channels = channels;
        m_Rate = sampleRate;
    }
    // 500 ms at 48000 Hz is 24000 frames.
    const auto delayFrames = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::lround(Load(m_Delay) * 0.001f * static_cast<float>(sampleRate))), 1,
        m_Line.Frames() - 1);
    // A decay of exactly 1 would ring for ever and grow with new input.
    const float decay = std::min(Load(m_Decay), 0.999f);
    const float dry = Load(m_Dry);
    const float wet = Load(m_Wet);
    const auto ch = static_cast<std::size_t>(channels);
    for (int i = 0; i < frames; ++i) {
        float* frame = interleaved + static_cast<std::size_t>(i) * ch;
        for (std::size_t c = 0; c < ch; ++c) {
            // The old sample is read before the new one is written. Advance follows once per
            // frame, after the channels have all used the same position.
            const float delayed = m_Line.Behind(delayFrames, c);
            const float x = frame[c];
            m_Line.Write(c, x + delayed * decay);
            frame[c] = dry * x + wet * delayed;
        }
        m_Line.Advance();
    }
}

} // namespace engine

namespace engine {

double AudioEchoFilter::TailSeconds() const
{
    // Repeats until they are 60 dB down, at most ten seconds.
    const double decay = std::min(Load(m_Decay), 0.999f);
    const double delay = Load(m_Delay) * 0.001;
    // Solves decay^n = 0.001. A decay of 0.5 gives 10 repeats plus one, so 5.5 seconds at 500 ms.
    // Tiny decays count as one repeat, which also avoids log(0).
    const double repeats = decay <= 0.001 ? 1.0 : std::ceil(std::log(0.001) / std::log(decay)) + 1.0;
    return std::min(10.0, delay * repeats);
}

} // namespace engine
