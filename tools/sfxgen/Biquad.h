#pragma once

namespace sfxgen {

// A second-order IIR section (the usual cookbook low-pass, high-pass and
// band-pass forms, transposed direct form II). Setting new coefficients keeps
// the state, so a voice may sweep the cut-off every few samples. Owned by the
// voice or effect that filters; it never allocates.
class Biquad {
public:
    void SetLowPass(double freqHz, double q);
    void SetHighPass(double freqHz, double q);
    // Band-pass with 0 dB gain at the centre.
    void SetBandPass(double freqHz, double q);
    float Process(float x);
    void Reset() { m_Z1 = m_Z2 = 0.0; }

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);

    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    double m_Z1 = 0.0, m_Z2 = 0.0;
};

} // namespace sfxgen
