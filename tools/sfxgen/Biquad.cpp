/*
 * Derives second-order filter coefficients from a frequency and a Q, and filters one sample at a
 * time. Process carries its state from call to call, so samples must arrive in order.
 */
#include "Biquad.h"

#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

struct Terms {
    double cosw;
    double alpha;
};

Terms Prepare(double freqHz, double q)
{
    // Keeps the frequency below half the sample rate; the upper limit is 19845 Hz.
    const double f = std::clamp(freqHz, 10.0, 0.45 * SAMPLE_RATE);
    const double w = 2.0 * std::numbers::pi * f / SAMPLE_RATE;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

} // namespace

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Dividing by a0 here spares Process a division per sample; a0 is 1 + alpha, which is above 1.
    m_B0 = b0 / a0;
    m_B1 = b1 / a0;
    m_B2 = b2 / a0;
    m_A1 = a1 / a0;
    m_A2 = a2 / a0;
}

void Biquad::SetLowPass(double freqHz, double q)
{
    const Terms t = Prepare(freqHz, q);
    Set((1 - t.cosw) / 2, 1 - t.cosw, (1 - t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

void Biquad::SetHighPass(double freqHz, double q)
{
    const Terms t = Prepare(freqHz, q);
    Set((1 + t.cosw) / 2, -(1 + t.cosw), (1 + t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

void Biquad::SetBandPass(double freqHz, double q)
{
    const Terms t = Prepare(freqHz, q);
    Set(t.alpha, 0.0, -t.alpha, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

float Biquad::Process(float x)
{
    const double y = m_B0 * x + m_Z1;
    // m_Z1 needs the previous m_Z2, so it must be updated first.
    m_Z1 = m_B1 * x - m_A1 * y + m_Z2;
    m_Z2 = m_B2 * x - m_A2 * y;
    return static_cast<float>(y);
}

} // namespace sfxgen
