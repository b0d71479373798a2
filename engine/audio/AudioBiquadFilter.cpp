/*
 * Clamps and stores the parameters atomically; each block then picks them up and filters the
 * samples in place.
 */
#include "engine/audio/AudioBiquadFilter.h"

#include <algorithm>

namespace engine {

void AudioBiquadFilter::SetCutoffFrequency(float hz)
{
    Store(m_Cutoff, std::clamp(hz, 10.0f, 22000.0f));
}

void AudioBiquadFilter::SetResonanceQ(float q)
{
    Store(m_Q, std::clamp(q, 0.1f, 10.0f));
}

void AudioBiquadFilter::ProcessBlock(float* interleaved, int frames, int channels, int sampleRate)
{
    const float cutoff = Load(m_Cutoff);
    const float q = Load(m_Q);
    // The configured values start at -1, outside the clamped ranges, so the first block configures
    // the filter. A later change takes effect at the next block.
    if (cutoff != m_ConfiguredCutoff || q != m_ConfiguredQ || sampleRate != m_ConfiguredRate) {
        m_Biquad.Configure(m_Shape, cutoff, q, sampleRate);
        m_ConfiguredCutoff = cutoff;
        m_ConfiguredQ = q;
        m_ConfiguredRate = sampleRate;
    }
    m_Biquad.Process(interleaved, frames, channels);
}

} // namespace engine
