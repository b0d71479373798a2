/*
 * Turns an accumulated phase, in cycles, into waveform samples, smoothing the jumps of saw and
 * square with PolyBlep.
 */
#include "Oscillator.h"

#include "AudioBuffer.h"

#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

// Polynomial correction around a unit step at phase 0, for phase increment dt.
double PolyBlep(double t, double dt)
{
    if (dt <= 0.0)
        return 0.0;
    // Just after the step this rises from -1 to 0 within one sample's width; just before it, the
    // other branch rises from 0 to 1. A saw therefore passes through 0 at its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double p)
{
    return p - std::floor(p);
}

} // namespace

float Oscillator::Next(double freqHz, double phaseOffset)
{
    const double dt = std::fabs(freqHz) / SAMPLE_RATE;
    const double p = Wrap(m_Phase + phaseOffset);
    double v = 0.0;
    switch (m_Wave) {
    case EWave::Sine:
        v = std::sin(2.0 * std::numbers::pi * p);
        break;
    case EWave::Saw:
        v = 2.0 * p - 1.0 - PolyBlep(p, dt);
        break;
    case EWave::Square:
        v = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.5), dt);
        break;
    case EWave::Triangle:
        v = 4.0 * std::fabs(p - 0.5) - 1.0;
        break;
    }
    // Only the frequency advances the stored phase; phaseOffset shifts this one sample and leaves
    // no trace.
    m_Phase = Wrap(m_Phase + freqHz / SAMPLE_RATE);
    return static_cast<float>(v);
}

double MidiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace sfxgen
