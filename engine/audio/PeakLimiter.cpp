#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate)
    // The share of the way back to 1 the gain goes per frame: e^(-1/(rate·T)).
    : m_Release(1.0f - std::exp(-1.0f / (static_cast<float>(std::max(sampleRate, 1)) * RELEASE_SECONDS)))
{
}

void PeakLimiter::Process(float* stereo, std::size_t frames)
{
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        if (!std::isfinite(left)) {
            left = 0.0f;
        }
        if (!std::isfinite(right)) {
            right = 0.0f;
        }
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float needed = peak > CEILING ? CEILING / peak : 1.0f;
        m_Gain = std::min(needed, m_Gain + (1.0f - m_Gain) * m_Release);
        // The clamp only catches the last bit that rounding can add.
        left = std::clamp(left * m_Gain, -CEILING, CEILING);
        right = std::clamp(right * m_Gain, -CEILING, CEILING);
    }
}

} // namespace engine
