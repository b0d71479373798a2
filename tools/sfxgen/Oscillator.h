#pragma once

namespace sfxgen {

enum class EWave { Sine, Saw, Square, Triangle };

// A phase-accumulating oscillator with band-limited (polyBLEP) saw and square
// edges. Next() takes the frequency of this sample, so glides and vibrato are
// the caller's curves; the optional phase offset (in cycles) makes it an FM
// operator when another oscillator's output drives it. Owned by the voice that
// renders a note; it never allocates.
class Oscillator {
public:
    explicit Oscillator(EWave wave, double phase = 0.0) : m_Wave(wave), m_Phase(phase) {}

    float Next(double freqHz, double phaseOffset = 0.0);

private:
    EWave m_Wave;
    double m_Phase;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double note);

} // namespace sfxgen
