#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Biquad::Configure(EShape shape, float cutoffHz, float q, int sampleRate)
{
    const double fs = static_cast<double>(sampleRate);
    // At 48000 Hz the ceiling is 23520 Hz. At the Nyquist rate itself sin(w0), and so alpha, would
    // be 0 and the poles would sit on the unit circle, where ringing does not decay.
    const double f = std::clamp(static_cast<double>(cutoffHz), 1.0, fs * 0.49);
    const double qq = std::clamp(static_cast<double>(q), 0.1, 100.0);
    const double w0 = 2.0 * std::numbers::pi * f / fs;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * qq);
    const double a0 = 1.0 + alpha;
    double b0, b1, b2;
    if (shape == EShape::LowPass) {
        b1 = 1.0 - cosw;
        b0 = b1 / 2.0;
        b2 = b0;
    } else {
        b1 = -(1.0 + cosw);
        b0 = (1.0 + cosw) / 2.0;
        b2 = b0;
    }
    m_B0 = b0 / a0;
    m_B1 = b1 / a0;
    m_B2 = b2 / a0;
    m_A1 = -2.0 * cosw / a0;
    m_A2 = (1.0 - alpha) / a0;
}

void Biquad::Process(float* interleaved, int frames, int channels)
{
    const int n = std::min(channels, MAX_CHANNELS);
    for (int ch = 0; ch < n; ++ch) {
        History h = m_History[static_cast<std::size_t>(ch)];
        float* p = interleaved + ch;
        for (int i = 0; i < frames; ++i, p += channels) {
            const double x = *p;
            const double y = m_B0 * x + m_B1 * h.x1 + m_B2 * h.x2 - m_A1 * h.y1 - m_A2 * h.y2;
            h.x2 = h.x1;
            h.x1 = x;
            h.y2 = h.y1;
            // Flush denormals so a decaying tail does not slow the mixer down.
            h.y1 = std::fabs(y) < 1e-30 ? 0.0 : y;
            *p = static_cast<float>(y);
        }
        m_History[static_cast<std::size_t>(ch)] = h;
    }
}

void Biquad::Clear()
{
    m_History.fill(History{});
}

} // namespace engine
