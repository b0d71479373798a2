/*
 * Synthesises single drum hits and notes, one sample at a time, into newly allocated mono buffers.
 * Each voice keeps its oscillators and filters as locals and shapes their mix with an envelope, so
 * the only state carried between calls is that of the Rng passed in; changing the order of calls
 * or the number of draws changes later noise. Voices with a set length decay exponentially and
 * finish with EndFade, except the shaker, whose envelope closes by itself. Voices with a gate take
 * their buffer size from an Adsr.
 */
#include "Instruments.h"

#include "Adsr.h"
#include "AudioBuffer.h"
#include "Biquad.h"
#include "KarplusStrong.h"
#include "Oscillator.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

// Voices compute time as i * DT instead of summing it, so rounding errors do not build up over a
// note.
constexpr double DT = 1.0 / SAMPLE_RATE;

// Falls to about 37% after tau seconds and 5% after three tau; tau must not be zero.
double Exp(double t, double tau)
{
    return std::exp(-t / tau);
}

// Makes sure a rendered note ends on silence even when its decay is still
// faintly audible at the chosen length.
void EndFade(std::vector<float>& v, double seconds)
{
    // Capping n at the buffer size keeps the index below in range for notes shorter than the fade.
    const std::size_t n = std::min(v.size(), Frames(seconds));
    // Runs backwards from the last sample, which is multiplied by exactly 0. With n = 4 the final
    // samples are scaled by 0.75, 0.5, 0.25 and 0. An empty buffer skips the loop and its
    // division.
    for (std::size_t i = 0; i < n; ++i)
        v[v.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

} // namespace

std::vector<float> Kick(float punch)
{
    std::vector<float> v(Frames(0.45));
    Oscillator body(EWave::Sine);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // The pitch drop gives the thump: with punch 1 it starts at 158 Hz and is near 88 Hz after
        // 35 ms.
        const double f = 48.0 + 110.0 * punch * Exp(t, 0.035);
        const double click = punch * 0.4 * Exp(t, 0.002);
        // The click is largest at t = 0, so without the 1 ms ramp the note would start with a
        // jump.
        v[i] = static_cast<float>((body.Next(f) * Exp(t, 0.16) + click) * std::min(1.0, t / 0.001));
    }
    EndFade(v, 0.05);
    return v;
}

std::vector<float> Snare(Rng& rng, float length)
{
    std::vector<float> v(Frames(length));
    Oscillator tone(EWave::Triangle);
    Biquad band;
    band.SetBandPass(2600.0, 0.7);
    Biquad high;
    high.SetHighPass(900.0, 0.7);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        const float noise = high.Process(band.Process(rng.Bipolar()) * 2.0f);
        const double body = tone.Next(185.0 + 60.0 * Exp(t, 0.01)) * Exp(t, 0.03);
        // The body always dies in 30 ms steps of decay, while the noise tail scales with length:
        // 0.2 s gives a time constant of 56 ms.
        v[i] = static_cast<float>((0.55 * body + noise * Exp(t, length * 0.28)) * std::min(1.0, t / 0.0008));
    }
    EndFade(v, 0.03);
    return v;
}

std::vector<float> HiHat(Rng& rng, float length)
{
    std::vector<float> v(Frames(length));
    Biquad high;
    high.SetHighPass(7000.0, 0.8);
    Biquad band;
    band.SetBandPass(10000.0, 1.2);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // One draw feeds both filters, so their outputs are correlated parts of the same noise.
        const float n = rng.Bipolar();
        v[i] =
            static_cast<float>((high.Process(n) + band.Process(n)) * Exp(t, length * 0.25) * std::min(1.0, t / 0.0005));
    }
    EndFade(v, 0.01);
    return v;
}

std::vector<float> Tom(double freqHz, Rng& rng)
{
    std::vector<float> v(Frames(0.5));
    Oscillator body(EWave::Sine);
    Biquad band;
    band.SetBandPass(freqHz * 3.0, 1.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // Starts half as high again as the target pitch and settles within a few 20 ms time
        // constants: 100 Hz begins at 150 Hz.
        const double f = freqHz * (1.0 + 0.5 * Exp(t, 0.02));
        const double skin = band.Process(rng.Bipolar()) * Exp(t, 0.015);
        v[i] = static_cast<float>((body.Next(f) * Exp(t, 0.14) + 0.6 * skin) * std::min(1.0, t / 0.001));
    }
    EndFade(v, 0.05);
    return v;
}

std::vector<float> Shaker(Rng& rng, float length)
{
    std::vector<float> v(Frames(length));
    Biquad band;
    band.SetBandPass(6500.0, 1.5);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // Half a sine over the whole length, squared below, swells to its peak midway and returns
        // to nearly zero, so no EndFade is needed.
        const double env = std::sin(std::numbers::pi * t / length);
        v[i] = static_cast<float>(band.Process(rng.Bipolar()) * env * env * 2.0);
    }
    return v;
}

std::vector<float> Bass(double freqHz, double gate)
{
    const Adsr amp(0.005, 0.25, 0.7, 0.08);
    std::vector<float> v(Frames(amp.Length(gate)) + 1);
    Oscillator saw(EWave::Saw);
    Oscillator sub(EWave::Sine);
    Biquad lp;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // The cutoff falls from 1120 Hz towards 220 Hz. Updating every 16 samples saves work, and
        // i = 0 passes the test, so the filter is set before its first use.
        if (i % 16 == 0)
            lp.SetLowPass(220.0 + 900.0 * Exp(t, 0.07), 1.1);
        const double x = 0.6 * saw.Next(freqHz) + 0.7 * sub.Next(freqHz);
        v[i] = lp.Process(static_cast<float>(x)) * amp.At(t, gate);
    }
    return v;
}

std::vector<float> Pad(double freqHz, double gate, Rng& rng)
{
    const Adsr amp(0.35, 0.6, 0.8, 0.9);
    std::vector<float> v(Frames(amp.Length(gate)) + 1);
    // Offsets in semitones: at 440 Hz the saws run near 437.2, 440 and 443.1 Hz and beat slowly
    // against each other.
    const double detune[3] = {-0.11, 0.0, 0.12};
    // Random start phases keep the saws from lining up at the onset. Braces evaluate left to
    // right, so the draw order is fixed.
    Oscillator osc[3] = {Oscillator(EWave::Saw, rng.Unit()), Oscillator(EWave::Saw, rng.Unit()),
                         Oscillator(EWave::Saw, rng.Unit())};
    Oscillator lfo(EWave::Sine, rng.Unit());
    Biquad lp;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // The filter moves slowly, so it is updated every 16 samples and the
        // LFO is stepped at 16 times its rate to match.
        if (i % 16 == 0)
            lp.SetLowPass(1400.0 + 300.0 * lfo.Next(0.35 * 16.0), 0.6);
        double x = 0.0;
        for (int k = 0; k < 3; ++k)
            x += osc[k].Next(freqHz * std::pow(2.0, detune[k] / 12.0));
        v[i] = lp.Process(static_cast<float>(x / 3.0)) * amp.At(t, gate);
    }
    return v;
}

std::vector<float> Pluck(double freqHz, float brightness, double length, Rng& rng)
{
    std::vector<float> v(Frames(length));
    KarplusStrong string(freqHz, brightness, 0.996f, rng);
    // A 2 ms ramp takes the click out of the noise burst's first samples.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = string.Next() * static_cast<float>(std::min(1.0, static_cast<double>(i) * DT / 0.002));
    // The fade is limited to 30% of short notes: 0.2 s fades over 0.06 s, not 0.1 s.
    EndFade(v, std::min(0.1, length * 0.3));
    return v;
}

std::vector<float> Bell(double freqHz, double length, double ratio, double index)
{
    std::vector<float> v(Frames(length));
    Oscillator carrier(EWave::Sine);
    Oscillator modulator(EWave::Sine);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // The modulation fades faster than the amplitude, so the bell grows purer as it rings.
        const double mod = index * Exp(t, length * 0.25) * modulator.Next(freqHz * ratio);
        const double env = Exp(t, length * 0.3) * std::min(1.0, t / 0.002);
        // Dividing by 2 pi turns the modulation from radians into cycles.
        v[i] = static_cast<float>(carrier.Next(freqHz, mod / (2.0 * std::numbers::pi)) * env);
    }
    EndFade(v, std::min(0.1, length * 0.3));
    return v;
}

std::vector<float> Brass(double freqHz, double gate, float brightness)
{
    const Adsr amp(0.03, 0.2, 0.75, 0.12);
    const Adsr filter(0.06, 0.3, 0.45, 0.12);
    std::vector<float> v(Frames(amp.Length(gate)) + 1);
    Oscillator saw(EWave::Saw);
    Oscillator saw2(EWave::Saw, 0.3);
    Oscillator vib(EWave::Sine);
    Biquad lp;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        // The cutoff is a multiple of the pitch, so high and low notes keep a similar tone. At 220
        // Hz and brightness 1, a filter envelope of 0.45 gives 924 Hz.
        if (i % 16 == 0)
            lp.SetLowPass(freqHz * (1.5 + 6.0 * brightness * filter.At(t, gate)), 0.9);
        // Vibrato is absent for 0.15 s, then grows to 0.6% of the pitch by 0.35 s.
        const double depth = 0.006 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double f = freqHz * (1.0 + depth * vib.Next(5.5));
        const double x = 0.5 * saw.Next(f) + 0.5 * saw2.Next(f * 1.003);
        v[i] = lp.Process(static_cast<float>(x)) * amp.At(t, gate);
    }
    return v;
}

std::vector<float> Marimba(double freqHz, double length)
{
    std::vector<float> v(Frames(length));
    Oscillator fundamental(EWave::Sine);
    Oscillator overtone(EWave::Sine);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        const double a = std::min(1.0, t / 0.001);
        // The inharmonic overtone decays five times faster than the fundamental, leaving a short
        // knock before a plain sine.
        v[i] = static_cast<float>(a * (fundamental.Next(freqHz) * Exp(t, length * 0.3) +
                                       0.35 * overtone.Next(freqHz * 3.93) * Exp(t, length * 0.06)));
    }
    EndFade(v, std::min(0.05, length * 0.3));
    return v;
}

std::vector<float> Flute(double freqHz, double gate, Rng& rng)
{
    const Adsr amp(0.08, 0.3, 0.85, 0.25);
    std::vector<float> v(Frames(amp.Length(gate)) + 1);
    Oscillator tone(EWave::Triangle);
    Oscillator octave(EWave::Sine);
    Oscillator vib(EWave::Sine);
    Biquad breath;
    breath.SetBandPass(freqHz * 2.0, 2.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) * DT;
        const double depth = 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
        const double f = freqHz * (1.0 + depth * vib.Next(4.8));
        // The octave is derived from the vibrato pitch f, so it stays locked to the tone, whereas
        // the breath noise stays centred on twice the unmodulated pitch.
        const double x = 0.8 * tone.Next(f) + 0.25 * octave.Next(2.0 * f) + 0.25 * breath.Process(rng.Bipolar());
        v[i] = static_cast<float>(x) * amp.At(t, gate);
    }
    return v;
}

} // namespace sfxgen
