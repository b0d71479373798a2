/*
 * Mixes the input with three delayed copies of itself whose delays swing slowly around a common
 * base. Setters store clamped parameters, and ProcessBlock reads them once per block, so a change
 * is heard from the next block. The delay line and the phase carry over between blocks until
 * ClearState.
 */
#include "engine/audio/AudioChorusFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void AudioChorusFilter::SetDelay(float milliseconds)
{
    Store(m_Delay, std::clamp(milliseconds, 0.1f, 100.0f));
}
void AudioChorusFilter::SetDepth(float depth)
{
    Store(m_Depth, std::clamp(depth, 0.0f, 1.0f));
}
void AudioChorusFilter::SetRate(float hz)
{
    Store(m_Rate, std::clamp(hz, 0.0f, 20.0f));
}
void AudioChorusFilter::SetDryMix(float mix)
{
    Store(m_Dry, std::clamp(mix, 0.0f, 1.0f));
}
void AudioChorusFilter::SetWetMix1(float mix)
{
    Store(m_Wet[0], std::clamp(mix, 0.0f, 1.0f));
}
void AudioChorusFilter::SetWetMix2(float mix)
{
    Store(m_Wet[1], std::clamp(mix, 0.0f, 1.0f));
}
void AudioChorusFilter::SetWetMix3(float mix)
{
    Store(m_Wet[2], std::clamp(mix, 0.0f, 1.0f));
}

void AudioChorusFilter::ClearState()
{
    m_Line.Clear();
    m_Phase = 0.0;
}

void AudioChorusFilter::ProcessBlock(float* interleaved, int frames, int channels, int sampleRate)
{
    // At 48000 Hz this asks for 9604 frames, while the longest delay is 4800 × 2 = 9600.
    if (channels != m_Channels || sampleRate != m_SampleRate) {
        // The longest read is 2 × 100 ms behind the write position.
        m_Line.Resize(static_cast<std::size_t>(sampleRate) / 5u + 4u, static_cast<std::size_t>(channels));
        m_Channels = channels;
        m_SampleRate = sampleRate;
    }
    const double baseDelay = static_cast<double>(Load(m_Delay)) * 0.001 * sampleRate;
    const double depth = Load(m_Depth);
    const double phaseStep = 2.0 * std::numbers::pi * static_cast<double>(Load(m_Rate)) / sampleRate;
    const float dry = Load(m_Dry);
    const float wet[3] = {Load(m_Wet[0]), Load(m_Wet[1]), Load(m_Wet[2])};
    const auto ch = static_cast<std::size_t>(channels);
    const double maxDelay = static_cast<double>(m_Line.Frames()) - 3.0;

    for (int i = 0; i < frames; ++i) {
        float* frame = interleaved + static_cast<std::size_t>(i) * ch;
        // The input goes into the line before frame[c] is overwritten below, so the line holds dry
        // sound and there is no feedback.
        for (std::size_t c = 0; c < ch; ++c) {
            m_Line.Write(c, frame[c]);
        }
        double taps[3];
        for (int t = 0; t < 3; ++t) {
            // The three taps run a third of a cycle apart. With a 40 ms delay at 48000 Hz and
            // depth 0.5, each swings between 960 and 2880 samples.
            const double lfo = std::sin(m_Phase + t * 2.0 * std::numbers::pi / 3.0);
            taps[t] = std::clamp(baseDelay * (1.0 + depth * lfo), 1.0, maxDelay);
        }
        for (std::size_t c = 0; c < ch; ++c) {
            float sum = 0.0f;
            for (int t = 0; t < 3; ++t) {
                sum += wet[t] * m_Line.BehindInterpolated(taps[t], c);
            }
            // The mixes are not normalised: with all four at 1 the output can reach four times the
            // input's peak.
            frame[c] = dry * frame[c] + sum;
        }
        m_Line.Advance();
        m_Phase += phaseStep;
        // Wrapping keeps the phase small, so sin stays precise in long runs.
        if (m_Phase > 2.0 * std::numbers::pi) {
            m_Phase -= 2.0 * std::numbers::pi;
        }
    }
}

} // namespace engine
