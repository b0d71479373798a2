/*
 * Synthesises the short game sounds and the faction voices from oscillators, noise, filters and
 * instrument notes. Most effects render their layers as sample vectors, mix them onto a Track at
 * given times and hand the result to Finish, which adds reverb, trims, fades and sets the peak.
 * Noise comes from an Rng with a fixed seed per effect. Layers often share that generator, so
 * reordering the calls that draw from it changes the sound. Effects with a variant expect 0 to 2,
 * the index into their three-entry tables.
 */
#include "Effects.h"

#include "Biquad.h"
#include "FormantFilter.h"
#include "Instruments.h"
#include "Oscillator.h"
#include "Reverb.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sfxgen {

namespace {

constexpr double DT = 1.0 / SAMPLE_RATE;

// Falls to about 37% after tau seconds and to about 2% after four times tau.
double Exp(double t, double tau)
{
    return std::exp(-t / tau);
}

double Time(std::size_t i)
{
    return static_cast<double>(i) * DT;
}

// A mono scratch track that sounds are dropped into at a time in seconds.
class Track {
public:
    // The length is only a starting size; Add extends the track when a sound runs past its end.
    explicit Track(double seconds) : m_Samples(Frames(seconds)) {}

    // Overlapping sounds are summed without a limit, so the mix may go beyond 1 until Finish
    // normalises it. The gains therefore matter only relative to each other within one effect.
    void Add(double at, const std::vector<float>& sound, float gain)
    {
        const std::size_t start = Frames(at);
        if (m_Samples.size() < start + sound.size())
            m_Samples.resize(start + sound.size());
        for (std::size_t i = 0; i < sound.size(); ++i)
            m_Samples[start + i] += sound[i] * gain;
    }
    // Handed out by reference so an effect can move the samples into Finish; the track is not used
    // after that.
    std::vector<float>& Samples() { return m_Samples; }

private:
    std::vector<float> m_Samples;
};

// Trims, fades, adds an optional room tail and normalises a finished effect.
AudioBuffer Finish(std::vector<float> samples, float peakDb, float reverbWet = 0.0f, float room = 0.4f)
{
    // The added 1.2 s of silence give the reverb room to ring out after the last dry sample.
    // Without them the tail would be cut off where the sound ends.
    if (reverbWet > 0.0f) {
        samples.resize(samples.size() + Frames(1.2));
        Reverb reverb(room, 0.5f);
        for (float& s : samples) {
            float l = 0.0f;
            float r = 0.0f;
            reverb.Process(s, l, r);
            // The average of the two reverb sides is added on top of the dry sample, which keeps
            // its full level.
            s += reverbWet * 0.5f * (l + r);
        }
    }
    AudioBuffer out = AudioBuffer::FromMono(std::move(samples));
    // Bringing the peak to 0 dB first gives the trim threshold the same meaning for loud and quiet
    // mixes: 0.0008 lies about 62 dB below the peak. Trimming comes before the fade so that the
    // fade shapes the audible end and not silence. The last normalisation follows the fades
    // because they can lower the peak.
    out.NormalizePeak(0.0f);
    out.TrimTail(0.0008f);
    out.FadeIn(0.001);
    out.FadeOut(0.01);
    out.NormalizePeak(peakDb);
    return out;
}

// An inharmonic FM strike: the metal of two blades meeting.
std::vector<float> Clang(double freq, double ratio, double index, double length)
{
    std::vector<float> v(Frames(length));
    Oscillator carrier(EWave::Sine);
    Oscillator modulator(EWave::Sine);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = Time(i);
        // The modulation dies away faster than the loudness (time constants of 0.2 and 0.25 of the
        // length), so the strike starts harsh and ends closer to a plain tone.
        const double mod = index * Exp(t, length * 0.2) * modulator.Next(freq * ratio);
        v[i] = static_cast<float>(carrier.Next(freq, mod / (2.0 * std::numbers::pi)) * Exp(t, length * 0.25));
    }
    return v;
}

// The high-pass and the low-pass in series leave the band between lowHz and highHz. The generator
// is called once per sample, so changing the length also changes what later layers draw from it.
std::vector<float> NoiseBurst(Rng& rng, double length, double lowHz, double highHz)
{
    std::vector<float> v(Frames(length));
    Biquad hp;
    hp.SetHighPass(lowHz, 0.7);
    Biquad lp;
    lp.SetLowPass(highHz, 0.7);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = lp.Process(hp.Process(rng.Bipolar())) * static_cast<float>(Exp(Time(i), length * 0.25));
    return v;
}

// A short tone gliding exponentially from one pitch to another.
std::vector<float> Glide(EWave wave, double fromHz, double toHz, double length, double lowPassHz)
{
    std::vector<float> v(Frames(length));
    Oscillator osc(wave);
    Biquad lp;
    lp.SetLowPass(lowPassHz, 0.7);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double k = Time(i) / length;
        // Equal times give equal pitch ratios, as the ear expects: 620 to 930 Hz passes about 759
        // Hz halfway, not 775. Both frequencies must be above 0.
        const double f = fromHz * std::pow(toHz / fromHz, k);
        // A quarter sine raises the level over the first quarter of the length, while the squared
        // factor brings it down to nearly 0 at the end, so neither end clicks.
        const double env = std::sin(std::numbers::pi * std::min(1.0, k * 4.0) / 2.0) * (1.0 - k) * (1.0 - k);
        v[i] = lp.Process(osc.Next(f)) * static_cast<float>(env);
    }
    return v;
}

} // namespace

AudioBuffer WinFight(int variant, float peakDb)
{
    const double freq[3] = {1750.0, 2150.0, 1500.0};
    const double ratio[3] = {1.41, 1.73, 2.31};
    // Adding the variant to the seed gives each take its own noise, the same on every run.
    Rng rng(0x3100 + static_cast<std::uint64_t>(variant));
    Track track(0.5);
    track.Add(0.0, NoiseBurst(rng, 0.06, 2500.0, 12000.0), 0.7f);
    track.Add(0.0, Clang(freq[variant], ratio[variant], 4.0, 0.35), 0.8f);
    // Variant 1 gets a second, higher clang 70 ms later and variant 2 a drum, so the takes differ
    // in more than pitch.
    if (variant == 1)
        track.Add(0.07, Clang(freq[variant] * 1.19, ratio[variant], 3.0, 0.25), 0.5f);
    if (variant == 2)
        track.Add(0.0, Tom(140.0, rng), 0.7f);
    // The winner's cheerful "hup".
    const double hup[3] = {620.0, 700.0, 560.0};
    // The factor 1.5 raises the pitch by a fifth, for example from 620 to 930 Hz.
    track.Add(0.12, Glide(EWave::Square, hup[variant], hup[variant] * 1.5, 0.12, 3000.0), 0.35f);
    return Finish(std::move(track.Samples()), peakDb, 0.3f);
}

AudioBuffer LoseFight(int variant, float peakDb)
{
    const double thud[3] = {95.0, 110.0, 82.0};
    const double clang[3] = {720.0, 860.0, 640.0};
    Rng rng(0x4100 + static_cast<std::uint64_t>(variant));
    Track track(0.6);
    track.Add(0.0, Tom(thud[variant], rng), 0.9f);
    track.Add(0.0, NoiseBurst(rng, 0.08, 200.0, 1500.0), 0.6f);
    // The modulator ratio moves with the variant: 1.27, 1.47 and 1.67.
    track.Add(0.005, Clang(clang[variant], 1.27 + 0.2 * variant, 2.0, 0.15), 0.4f);
    // A deflating "oww".
    const double from[3] = {520.0, 600.0, 460.0};
    // Halving the frequency drops the cry by an octave, against the rising fifth of WinFight. It
    // starts at 0.10, 0.12 or 0.14 s, after the thud.
    track.Add(0.1 + 0.02 * variant, Glide(EWave::Triangle, from[variant], from[variant] * 0.5, 0.26, 2000.0), 0.45f);
    if (variant == 1)
        track.Add(0.12, Tom(thud[variant] * 0.8, rng), 0.4f);
    return Finish(std::move(track.Samples()), peakDb, 0.2f);
}

AudioBuffer TownCaptured(float peakDb)
{
    Rng rng(0x5100);
    Track track(1.6);
    // Each row holds a start in seconds, a MIDI note and a length in seconds. The notes climb a C
    // major chord and the last one is held.
    const double notes[4][3] = {{0.0, 67, 0.1}, {0.12, 72, 0.1}, {0.24, 76, 0.1}, {0.36, 79, 0.55}};
    for (const auto& n : notes)
        track.Add(n[0], Brass(MidiToHz(n[1]), n[2], 0.9f), 0.35f);
    // Notes 76 and 72 join the held 79 at 0.36 s and complete the major chord; they must start
    // with it.
    track.Add(0.36, Brass(MidiToHz(76), 0.55, 0.7f), 0.2f);
    track.Add(0.36, Brass(MidiToHz(72), 0.55, 0.6f), 0.2f);
    // The snare hits fall at 0, 0.12 and 0.24 s, on the three short notes.
    for (int i = 0; i < 3; ++i)
        track.Add(0.12 * i, Snare(rng, 0.12f), 0.15f);
    track.Add(0.36, Kick(1.0f), 0.5f);
    track.Add(0.36, HiHat(rng, 0.6f), 0.15f);
    track.Add(0.4, Bell(MidiToHz(91), 0.6, 3.5, 1.5), 0.12f);
    track.Add(0.46, Bell(MidiToHz(96), 0.6, 3.5, 1.5), 0.1f);
    return Finish(std::move(track.Samples()), peakDb, 0.5f, 0.5f);
}

AudioBuffer TownLost(float peakDb)
{
    Rng rng(0x5200);
    Track track(1.6);
    // Start, MIDI note and length again, but falling through C minor: 67, 63, 60.
    const double notes[3][3] = {{0.0, 67, 0.16}, {0.2, 63, 0.16}, {0.4, 60, 0.6}};
    for (const auto& n : notes) {
        // The brass plays an octave (12 semitones) below the flute.
        track.Add(n[0], Brass(MidiToHz(n[1] - 12), n[2], 0.35f), 0.35f);
        track.Add(n[0], Flute(MidiToHz(n[1]), n[2], rng), 0.2f);
    }
    // Note 51 sounds three semitones above the final brass note, 60 - 12 = 48, which keeps the
    // ending minor.
    track.Add(0.4, Brass(MidiToHz(51), 0.6, 0.3f), 0.22f);
    track.Add(0.0, Tom(98.0, rng), 0.4f);
    track.Add(0.4, Tom(73.0, rng), 0.6f);
    return Finish(std::move(track.Samples()), peakDb, 0.5f, 0.5f);
}

AudioBuffer Victory(float peakDb)
{
    Rng rng(0x6100);
    Track track(3.4);
    // Pickup triplet, then a rising call that lands on a long major chord.
    const double call[7][3] = {{0.0, 67, 0.09},  {0.11, 67, 0.09}, {0.22, 67, 0.09}, {0.33, 72, 0.4},
                               {0.77, 67, 0.18}, {0.99, 72, 0.18}, {1.21, 76, 0.18}};
    for (const auto& n : call)
        track.Add(n[0], Brass(MidiToHz(n[1]), n[2], 0.9f), 0.3f);
    // The starts in this fanfare lie on a grid of 0.11 s, and 1.43 is its 13th step. The chord,
    // bass, kick and cymbal share that start, so they must move together.
    track.Add(1.43, Brass(MidiToHz(79), 1.3, 1.0f), 0.32f);
    for (int n : {72, 76, 64, 60})
        track.Add(1.43, Brass(MidiToHz(n), 1.3, 0.6f), 0.14f);
    track.Add(1.43, Bass(MidiToHz(36), 1.3), 0.4f);
    for (int i = 0; i < 3; ++i)
        track.Add(0.11 * i, Snare(rng, 0.1f), 0.12f);
    track.Add(0.33, Kick(1.0f), 0.4f);
    // Timpani roll into the last chord, then a cymbal.
    for (int i = 0; i < 8; ++i)
        track.Add(0.99 + i * 0.055, Tom(98.0, rng), 0.12f + 0.03f * static_cast<float>(i));
    // The drum roll's last stroke falls at 0.99 + 7 * 0.055 = 1.375 s, so this kick lands where a
    // ninth stroke would.
    track.Add(1.43, Kick(1.0f), 0.6f);
    track.Add(1.43, HiHat(rng, 1.2f), 0.1f);
    const int sparkle[6] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i)
        track.Add(1.5 + 0.07 * i, Bell(MidiToHz(sparkle[i]), 0.8, 3.5, 1.2), 0.1f);
    return Finish(std::move(track.Samples()), peakDb, 0.6f, 0.55f);
}

AudioBuffer Defeat(float peakDb)
{
    // The sad trombone: three muted steps down and a long wobbling last note.
    Track track(3.2);
    const double steps[4][3] = {{0.0, 55, 0.38}, {0.48, 54, 0.38}, {0.96, 53, 0.38}, {1.44, 52, 1.3}};
    for (const auto& s : steps) {
        const double gate = s[2];
        // The last note is recognised by its pitch, so changing note 52 in the table means
        // changing it here too.
        const bool last = s[1] == 52;
        // The extra 0.15 s hold the release after the gate.
        const double length = gate + 0.15;
        std::vector<float> v(Frames(length));
        Oscillator saw(EWave::Saw);
        Oscillator wobble(EWave::Sine);
        Biquad lp;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double t = Time(i);
            // The wobble is silent for the first 0.15 s and reaches full depth at 0.45 s, so the
            // note settles before it shakes.
            const double w = last ? wobble.Next(5.0) * std::clamp((t - 0.15) / 0.3, 0.0, 1.0) : 0.0;
            // The last note keeps its pitch for 0.9 s and then sags; the shorter ones droop
            // slightly from the start.
            const double bend = last ? 1.0 - 0.03 * std::max(0.0, t - 0.9) : 1.0 - 0.01 * t;
            const double f = MidiToHz(s[1]) * bend * (1.0 + 0.012 * w);
            // New coefficients every 16 samples, about 0.36 ms, save work while the filter keeps
            // its state. Sample 0 qualifies, so the filter is set before its first use. The
            // cut-off follows the size of the wobble and so opens twice per cycle, like a hand
            // moving over the bell.
            if (i % 16 == 0)
                lp.SetLowPass(f * (2.5 + 2.0 * std::fabs(w)) + 300.0 * Exp(t, 0.05), 2.0);
            const double amp = std::min(1.0, t / 0.04) * (t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / 0.15));
            v[i] = lp.Process(saw.Next(f)) * static_cast<float>(amp);
        }
        track.Add(s[0], v, 0.5f);
    }
    Rng rng(0x6200);
    track.Add(1.44, Tom(73.0, rng), 0.4f);
    return Finish(std::move(track.Samples()), peakDb, 0.4f, 0.5f);
}

AudioBuffer ButtonClick(int variant, float peakDb)
{
    const double from[3] = {1300.0, 1650.0, 1050.0};
    const double to[3] = {420.0, 600.0, 360.0};
    Rng rng(0x7100 + static_cast<std::uint64_t>(variant));
    std::vector<float> v(Frames(0.06));
    Oscillator osc(EWave::Sine);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = Time(i);
        // The pitch drops towards its target with a time constant of 6 ms: variant 0 has come from
        // 1300 to about 744 Hz by then.
        const double f = to[variant] + (from[variant] - to[variant]) * Exp(t, 0.006);
        v[i] = static_cast<float>(osc.Next(f) * Exp(t, 0.015));
    }
    Track track(0.06);
    track.Add(0.0, v, 1.0f);
    track.Add(0.0, NoiseBurst(rng, 0.006, 3000.0, 12000.0), 0.35f);
    // Without a reverb amount Finish adds no tail, so the click stays within its 60 ms.
    return Finish(std::move(track.Samples()), peakDb);
}

AudioBuffer TownSelected(int variant, float peakDb)
{
    // Two rising marimba notes; the variants climb a fifth, a fourth or a
    // sixth from slightly different roots.
    const int root[3] = {84, 86, 83};
    const int step[3] = {7, 5, 9};
    const double gap[3] = {0.06, 0.05, 0.07};
    Track track(0.35);
    track.Add(0.0, Marimba(MidiToHz(root[variant]), 0.2), 0.6f);
    // The second note is longer and louder than the first, which stresses the rise; TownDeselected
    // makes its second note softer instead.
    track.Add(gap[variant], Marimba(MidiToHz(root[variant] + step[variant]), 0.25), 0.7f);
    return Finish(std::move(track.Samples()), peakDb, 0.2f);
}

AudioBuffer TownDeselected(int variant, float peakDb)
{
    // Two falling marimba notes, the mirror of the selection.
    const int root[3] = {79, 81, 77};
    // Semitones downwards; they are subtracted from the root below.
    const int step[3] = {7, 5, 8};
    const double gap[3] = {0.055, 0.045, 0.065};
    Track track(0.3);
    track.Add(0.0, Marimba(MidiToHz(root[variant]), 0.18), 0.6f);
    track.Add(gap[variant], Marimba(MidiToHz(root[variant] - step[variant]), 0.2), 0.5f);
    return Finish(std::move(track.Samples()), peakDb, 0.15f);
}

AudioBuffer SelectedEnemyTown(int variant, float peakDb)
{
    // A tense double beep on a tritone over a low drum tap: "that one". The
    // variants shift the pitch and the beat and change the drum's tuning.
    const int low[3] = {76, 78, 74};
    const double second[3] = {0.11, 0.095, 0.125};
    const double drum[3] = {120.0, 135.0, 105.0};
    Rng rng(0x7300 + static_cast<std::uint64_t>(variant));
    Track track(0.45);
    for (double at : {0.0, second[variant]}) {
        std::vector<float> v(Frames(0.09));
        // Fresh oscillators and a fresh filter for each beep keep the first from colouring the
        // second.
        Oscillator a(EWave::Square);
        Oscillator b(EWave::Square);
        Biquad lp;
        lp.SetLowPass(2800.0, 1.0);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double t = Time(i);
            const double env = std::min(1.0, t / 0.003) * Exp(t, 0.04);
            v[i] = lp.Process(0.5f * (a.Next(MidiToHz(low[variant])) + b.Next(MidiToHz(low[variant] + 6)))) *
                   static_cast<float>(env);
        }
        // The exact comparison works because the first start is the literal 0.0. The second beep
        // is the louder one.
        track.Add(at, v, at == 0.0 ? 0.45f : 0.55f);
    }
    track.Add(0.0, Tom(drum[variant], rng), 0.5f);
    return Finish(std::move(track.Samples()), peakDb, 0.2f);
}

AudioBuffer UnitSent(float peakDb)
{
    // A whoosh of swept noise over a rat-a-tat of marching snare.
    Rng rng(0x7400);
    const double length = 0.5;
    std::vector<float> whoosh(Frames(length));
    Biquad band;
    for (std::size_t i = 0; i < whoosh.size(); ++i) {
        const double k = Time(i) / length;
        // The band's centre sweeps from 400 Hz to 2400 Hz, a factor of 6, and is updated every 16
        // samples.
        if (i % 16 == 0)
            band.SetBandPass(400.0 * std::pow(6.0, k), 1.2);
        // The squared sine is 0 at both ends and peaks halfway, so the whoosh swells and fades
        // without an edge.
        const double env = std::sin(std::numbers::pi * k) * std::sin(std::numbers::pi * k);
        whoosh[i] = band.Process(rng.Bipolar()) * static_cast<float>(env);
    }
    Track track(0.75);
    track.Add(0.0, whoosh, 1.4f);
    // Each row holds a start in seconds and a gain; the strongest tap coincides with the kick at
    // 0.18 s.
    const double taps[3][2] = {{0.0, 0.35}, {0.09, 0.3}, {0.18, 0.6}};
    for (const auto& t : taps)
        track.Add(t[0], Snare(rng, 0.14f), static_cast<float>(t[1]));
    track.Add(0.18, Kick(0.8f), 0.45f);
    return Finish(std::move(track.Samples()), peakDb, 0.15f);
}

AudioBuffer StarGained(float peakDb)
{
    Rng rng(0x7500);
    Track track(0.6);
    const int chime[3] = {88, 91, 96};
    for (int i = 0; i < 3; ++i)
        track.Add(0.045 * i, Bell(MidiToHz(chime[i]), 0.45, 3.5, 1.6), 0.35f);
    track.Add(0.0, Bell(MidiToHz(84), 0.5, 2.0, 1.0), 0.25f);
    // Twinkles: tiny high pings at seeded times.
    for (int i = 0; i < 12; ++i) {
        // The time is drawn before the pitch; swapping the two draws would give different twinkles
        // from the same seed.
        const double at = rng.Range(0.02, 0.35);
        const double f = rng.Range(3000.0, 7000.0);
        track.Add(at, Bell(f, 0.06, 1.0, 0.3), 0.08f);
    }
    return Finish(std::move(track.Samples()), peakDb, 0.3f, 0.35f);
}

AudioBuffer VoiceCats(float peakDb)
{
    // "Mee-ow": the pitch rises then falls while the mouth opens from "ee"
    // through "ah" to "oo"; a small head puts the formants high.
    Rng rng(0x8100);
    const double length = 0.7;
    const Vowel ee{420, 2700, 3600, 0.8f, 2.2f, 1.2f};
    const Vowel ah{1000, 1650, 3200, 1.0f, 1.4f, 0.8f};
    const Vowel oo{480, 1000, 2900, 1.0f, 0.6f, 0.3f};
    std::vector<float> v(Frames(length));
    Oscillator glottis(EWave::Saw);
    Oscillator vibrato(EWave::Sine);
    FormantFilter mouth(9.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double k = Time(i) / length;
        // The pitch climbs from 480 to 780 Hz over the first 35% and falls to 450 Hz. Both pieces
        // give 780 at the join, so it has no jump.
        const double pitch = k < 0.35 ? 480.0 + 300.0 * (k / 0.35) : 780.0 - 330.0 * ((k - 0.35) / 0.65);
        const double f = pitch * (1.0 + 0.015 * vibrato.Next(6.5));
        // Both mixes arrive at "ah" when k is 0.4, so the mouth moves on without a break.
        const Vowel vowel =
            k < 0.4 ? Mix(ee, ah, static_cast<float>(k / 0.4)) : Mix(ah, oo, static_cast<float>((k - 0.4) / 0.6));
        // A little noise in the source adds breath to the voice.
        const float source = glottis.Next(f) + 0.08f * rng.Bipolar();
        const double env = std::min(1.0, k / 0.06) * std::min(1.0, (1.0 - k) / 0.25);
        v[i] = mouth.Process(source, vowel) * static_cast<float>(env);
    }
    return Finish(std::move(v), peakDb, 0.15f);
}

AudioBuffer VoiceZombies(float peakDb)
{
    // "Uuuhrrgh": a low, wandering pitch with a rough half-rate flutter,
    // through a dark "oh" that closes to "oo".
    Rng rng(0x8200);
    const double length = 1.15;
    const Vowel oh{480, 820, 2450, 1.0f, 0.7f, 0.2f};
    const Vowel oo{320, 680, 2300, 1.0f, 0.5f, 0.12f};
    std::vector<float> v(Frames(length));
    Oscillator glottis(EWave::Saw);
    Oscillator flutter(EWave::Sine);
    FormantFilter throat(5.0f);
    double drift = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double k = Time(i) / length;
        // A random walk with a slight pull back to 0, which keeps it from straying for good. The
        // clamp below then limits its effect to 3% of the pitch.
        drift += (rng.Bipolar() * 0.02 - drift * 0.0005);
        const double pitch = (92.0 - 22.0 * k) * (1.0 + 0.03 * std::clamp(drift, -1.0, 1.0));
        // The flutter runs at half the pitch, so neighbouring cycles of the voice differ in
        // strength, which is heard as roughness.
        const double rough = 0.6 + 0.4 * flutter.Next(pitch * 0.5);
        const float source = glottis.Next(pitch) * static_cast<float>(rough) + 0.15f * rng.Bipolar();
        // Holds "oh" until k = 0.3 and reaches "oo" at 0.9.
        const Vowel vowel = Mix(oh, oo, static_cast<float>(std::clamp((k - 0.3) / 0.6, 0.0, 1.0)));
        const double env = std::min(1.0, k / 0.12) * std::min(1.0, (1.0 - k) / 0.3) * (0.8 + 0.2 * std::sin(9.0 * k));
        v[i] = throat.Process(source, vowel) * static_cast<float>(env);
    }
    return Finish(std::move(v), peakDb, 0.25f);
}

AudioBuffer VoiceToasters(float peakDb)
{
    // A robot "bee-boo" buzz, ring-modulated at mains hum, then the toaster's
    // "ding".
    const Vowel ah{800, 1200, 2600, 1.0f, 0.7f, 0.3f};
    const Vowel ee{350, 2300, 3000, 1.0f, 0.8f, 0.4f};
    // Each row holds a start, a length, a pitch in Hz and a direction: 1 moves from "ah" to "ee",
    // 0 the other way.
    const double syllables[2][4] = {{0.0, 0.16, 330.0, 1.0}, {0.19, 0.2, 220.0, 0.0}};
    Track track(1.1);
    for (const auto& s : syllables) {
        std::vector<float> v(Frames(s[1]));
        Oscillator buzz(EWave::Square);
        Oscillator ring(EWave::Sine);
        FormantFilter box(8.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double k = Time(i) / s[1];
            const Vowel vowel = s[3] > 0.5 ? Mix(ah, ee, static_cast<float>(k)) : Mix(ee, ah, static_cast<float>(k));
            const float x = buzz.Next(s[2]) * (0.5f + 0.5f * ring.Next(60.0));
            const double env = std::min(1.0, k / 0.05) * std::min(1.0, (1.0 - k) / 0.1);
            v[i] = box.Process(x, vowel) * static_cast<float>(env);
        }
        track.Add(s[0], v, 0.6f);
    }
    // The bell waits until 0.45 s, after the second syllable has ended at 0.39 s.
    track.Add(0.45, Bell(1760.0, 0.6, 2.76, 2.5), 0.5f);
    track.Add(0.45, Bell(3520.0, 0.3, 1.0, 0.5), 0.12f);
    return Finish(std::move(track.Samples()), peakDb, 0.2f);
}

AudioBuffer VoiceFrogs(float peakDb)
{
    // "Rib-bit": two croaks, each a slow train of glottal clicks ringing low
    // resonances; the second is shorter and higher.
    Rng rng(0x8400);
    const Vowel ro{380, 950, 2300, 1.0f, 0.6f, 0.15f};
    const Vowel bi{520, 1500, 2500, 1.0f, 0.7f, 0.2f};
    // Each row holds a start, a length and a click rate per second: 32 over 0.26 s makes about
    // eight clicks.
    const double croaks[2][3] = {{0.0, 0.26, 32.0}, {0.33, 0.18, 40.0}};
    Track track(0.7);
    for (int c = 0; c < 2; ++c) {
        const double length = croaks[c][1];
        const double rate = croaks[c][2];
        std::vector<float> v(Frames(length));
        FormantFilter sac(10.0f);
        Oscillator hum(EWave::Sine);
        double phase = 0.0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double k = Time(i) / length;
            // The jitter of up to 10% keeps the clicks from sounding mechanical.
            phase += rate * (1.0 + 0.1 * rng.Bipolar()) * DT;
            float click = 0.0f;
            if (phase >= 1.0) {
                // Subtracting 1 instead of resetting to 0 carries the remainder over, so rounding
                // to whole samples does not slow the rate.
                phase -= 1.0;
                click = 6.0f;
            }
            const Vowel vowel = c == 0 ? Mix(ro, bi, static_cast<float>(k * 0.3)) : bi;
            // The quiet hum at four times the click rate, 128 or 160 Hz, fills the gaps between
            // clicks.
            const float source = click + 0.3f * hum.Next(rate * 4.0) + 0.05f * rng.Bipolar();
            const double env = std::min(1.0, k / 0.08) * std::min(1.0, (1.0 - k) / 0.2);
            v[i] = sac.Process(source, vowel) * static_cast<float>(env);
        }
        track.Add(croaks[c][0], v, c == 0 ? 1.0f : 0.85f);
    }
    return Finish(std::move(track.Samples()), peakDb, 0.1f);
}

} // namespace sfxgen
