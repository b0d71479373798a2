/*
 * Shapes each sample on its own with a curve that keeps 0 and ±1 in place.
 */
#include "engine/audio/AudioDistortionFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioDistortionFilter::SetDistortionLevel(float level)
{
    Store(m_Level, std::clamp(level, 0.0f, 1.0f));
}

void AudioDistortionFilter::ProcessBlock(float* interleaved, int frames, int channels, int /*sampleRate*/)
{
    // The cap keeps 1 - level above zero, so k ends at about 1998. At level 0.5, k is 2 and 0.5
    // becomes 0.75.
    const float level = std::min(Load(m_Level), 0.999f);
    if (level <= 0.0f) {
        return;
    }
    const float k = 2.0f * level / (1.0f - level);
    const std::size_t n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < n; ++i) {
        const float x = interleaved[i];
        interleaved[i] = (1.0f + k) * x / (1.0f + k * std::fabs(x));
    }
}

} // namespace engine
