#include "KarplusStrong.h"

#include "AudioBuffer.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

KarplusStrong::KarplusStrong(double freqHz, float brightness, float decay, Rng& rng)
    : m_Mix(0.5f - 0.4f * std::clamp(brightness, 0.0f, 1.0f)), m_Decay(decay)
{
    // The averaging filter delays by half a sample; the all-pass takes the
    // fraction left over after the whole samples of the line.
    const double period = SAMPLE_RATE / std::max(freqHz, 20.0) - 0.5;
    double whole = std::floor(period);
    double frac = period - whole;
    if (frac < 0.1) {
        whole -= 1.0;
        frac += 1.0;
    }
    m_ApCoef = static_cast<float>((1.0 - frac) / (1.0 + frac));
    m_Line.resize(static_cast<std::size_t>(std::max(2.0, whole)));

    // A softer pluck starts from low-passed noise.
    const float smooth = 1.0f - std::clamp(brightness, 0.05f, 1.0f);
    float lp = 0.0f;
    for (float& s : m_Line) {
        lp += (1.0f - smooth) * (rng.Bipolar() - lp);
        s = lp;
    }
    float mean = 0.0f;
    for (float s : m_Line)
        mean += s;
    mean /= static_cast<float>(m_Line.size());
    for (float& s : m_Line)
        s -= mean;
}

float KarplusStrong::Next()
{
    const float out = m_Line[m_Index];
    const float averaged = m_Decay * ((1.0f - m_Mix) * out + m_Mix * m_Prev);
    m_Prev = out;
    const float ap = m_ApCoef * averaged + m_ApIn - m_ApCoef * m_ApOut;
    m_ApIn = averaged;
    m_ApOut = ap;
    m_Line[m_Index] = ap;
    m_Index = (m_Index + 1) % m_Line.size();
    return out;
}

} // namespace sfxgen
