/*
 * Composes three music loops from note tables and mixes each down to a stereo buffer. Each piece
 * turns its tempo into an exact loop length, walks the bars adding pad, bass and patterns to a
 * LoopMixer at frames found by At, then lays its melody table over the whole loop. Rendering
 * through the Reverb and normalising come last, so the gains passed to Add set the balance between
 * parts, not the final loudness. One seeded Rng runs through a whole piece, so an added or moved
 * draw changes the random values after it.
 */
#include "Music.h"

#include "Instruments.h"
#include "LoopMixer.h"
#include "Oscillator.h"
#include "Reverb.h"
#include "Rng.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace sfxgen {

std::size_t Tempo::FramesPerSixteenth() const
{
    // At a rate of 44100, for example, 126 bpm gives 60 * 44100 / 126 / 4 = 5250 frames and
    // passes, while 128 bpm gives about 5167.97 and throws. The tolerance only absorbs rounding
    // error in the divisions.
    const double frames = 60.0 * SAMPLE_RATE / bpm / 4.0;
    if (std::fabs(frames - std::round(frames)) > 1e-9)
        throw std::logic_error("tempo does not give whole frames per sixteenth");
    return static_cast<std::size_t>(std::llround(frames));
}

namespace {

using Chord = std::vector<int>; // MIDI notes, root first

// One melody note: bar and beat count from zero, note is a MIDI number and beats is the length.
// Starts must lie on sixteenths, because At rounds them to that grid.
struct MelodyNote {
    int bar;
    double beat;
    int note;
    double beats;
};

// Frame of a position given in bars and beats (beats may be fractional
// sixteenths).
std::size_t At(const Tempo& tempo, int bar, double beat)
{
    // The beat is rounded to whole sixteenths before it becomes frames, so no fraction of a frame
    // builds up: beat 1.75 is 7 sixteenths after the bar line.
    return static_cast<std::size_t>(bar) * tempo.FramesPerBar() +
           static_cast<std::size_t>(std::llround(beat * 4.0)) * tempo.FramesPerSixteenth();
}

float Humanise(Rng& rng, float amount)
{
    // Bipolar lies between -1 and 1, so an amount of 0.15 varies a gain between 0.85 and 1.15
    // times its value.
    return 1.0f + amount * rng.Bipolar();
}

// Title: bright C major at 126 bpm, eight bars of I-V-vi-IV with a bell tune
// over bass, pad, a plucked sixteenth arpeggio and a light pop beat.
AudioBuffer Title(float peakDb)
{
    const Tempo tempo{126.0, 4};
    const int bars = 8;
    // One chord per bar, indexed by bar, so raising bars means extending this table. The fourth
    // note of the last chord sounds in the pad alone, since the arpeggio reads just the first
    // three.
    const std::vector<Chord> chords = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                                       {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62, 65}};
    const std::vector<MelodyNote> tune = {
        {0, 0, 76, 1}, {0, 1, 79, 1}, {0, 2, 84, 1.5}, {0, 3.5, 83, 0.5}, {1, 0, 86, 1},     {1, 1, 83, 1},
        {1, 2, 79, 2}, {2, 0, 81, 1}, {2, 1, 84, 1},   {2, 2, 88, 1.5},   {2, 3.5, 86, 0.5}, {3, 0, 84, 1},
        {3, 1, 81, 1}, {3, 2, 77, 2}, {4, 0, 76, 0.5}, {4, 0.5, 79, 0.5}, {4, 1, 84, 1},     {4, 2, 88, 1},
        {4, 3, 86, 1}, {5, 0, 83, 1}, {5, 1, 86, 1},   {5, 2, 91, 2},     {6, 0, 81, 1},     {6, 1, 84, 1},
        {6, 2, 89, 1}, {6, 3, 88, 1}, {7, 0, 86, 2},   {7, 2, 83, 1},     {7, 3, 79, 1}};
    const double beat = tempo.SecondsPerBeat();
    LoopMixer mix(tempo.FramesPerBar() * bars);
    Rng rng(0x7171E);

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        for (int note : chord)
            mix.Add(At(tempo, bar, 0), Pad(MidiToHz(note), beat * 3.6, rng), 0.09f, 0.0f, 0.5f);
        // Bass: root, octave on the and of two, root, fifth.
        const int root = chord[0] - 24;
        // Each row holds the beat, the semitones above the root and the length in beats. Over the
        // first chord the root is 60 - 24 = 36, so the bar plays 36, 48, 36, 43.
        const double bassLine[4][3] = {{0, 0, 1.4}, {1.5, 12, 0.4}, {2, 0, 0.9}, {3, 7, 0.8}};
        for (const auto& b : bassLine)
            mix.Add(At(tempo, bar, b[0]), Bass(MidiToHz(root + b[1]), beat * b[2]), 0.32f, 0.0f, 0.05f);
        // Sixteenth arpeggio up and down the chord, an octave higher.
        const int pattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int s = 0; s < 16; ++s) {
            const int step = pattern[s % 8];
            // Steps past the third chord note start again from the root an octave up, so a
            // three-note chord covers five steps. For 60, 64, 67 the pattern plays 72, 76, 79, 84,
            // 88, 84, 79, 76, twice a bar.
            const int note = chord[static_cast<std::size_t>(step % 3)] + 12 * (1 + step / 3);
            const float pan = (s % 2 == 0) ? -0.4f : 0.4f;
            mix.Add(At(tempo, bar, s * 0.25), Pluck(MidiToHz(note), 0.55f, 0.5, rng), 0.11f * Humanise(rng, 0.15f), pan,
                    0.25f);
        }
        // Drums.
        for (double k : {0.0, 2.0, 2.5})
            mix.Add(At(tempo, bar, k), Kick(1.0f), 0.55f, 0.0f, 0.0f);
        for (double s : {1.0, 3.0})
            mix.Add(At(tempo, bar, s), Snare(rng, 0.22f), 0.26f, 0.05f, 0.2f);
        for (int h = 0; h < 8; ++h)
            mix.Add(At(tempo, bar, h * 0.5), HiHat(rng, h % 2 ? 0.12f : 0.05f), 0.12f * Humanise(rng, 0.2f), 0.3f,
                    0.05f);
    }
    for (const MelodyNote& m : tune) {
        // The extra half second is added after the conversion to seconds, so notes overlap by the
        // same time whatever their length. What passes the end of the last bar wraps round in Add.
        const double length = m.beats * beat + 0.5;
        mix.Add(At(tempo, m.bar, m.beat), Bell(MidiToHz(m.note), length, 2.0, 2.2), 0.22f, -0.1f, 0.45f);
        mix.Add(At(tempo, m.bar, m.beat), Bell(MidiToHz(m.note - 12), length, 1.0, 0.8), 0.08f, 0.1f, 0.3f);
    }
    Reverb reverb(0.55f, 0.45f);
    // The wet factor is above 1 because Reverb::Process scales its input down to 0.015 before the
    // combs.
    AudioBuffer out = mix.Render(reverb, 2.5f);
    out.NormalizePeak(peakDb);
    return out;
}

// Battle: D minor at 105 bpm, twelve bars. A marching snare, toms and a
// pulsing bass drive it; a plucked ostinato and a horn call sit on top,
// kept sparse so the effects stay in front.
AudioBuffer Battle(float peakDb)
{
    const Tempo tempo{105.0, 4};
    const int bars = 12;
    const std::vector<Chord> chords = {{62, 65, 69}, {60, 64, 67}, {58, 62, 65}, {60, 64, 67},
                                       {62, 65, 69}, {60, 64, 67}, {58, 62, 65}, {57, 61, 64},
                                       {55, 58, 62}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}};
    const std::vector<MelodyNote> horn = {
        {4, 0, 62, 1.5},    {4, 1.5, 65, 0.5}, {4, 2, 69, 2}, {5, 0, 67, 1}, {5, 1, 64, 1}, {5, 2, 60, 2},
        {6, 0, 65, 1.5},    {6, 1.5, 69, 0.5}, {6, 2, 74, 2}, {7, 0, 73, 3}, {7, 3, 69, 1}, {8, 0, 70, 1.5},
        {8, 1.5, 69, 0.5},  {8, 2, 67, 2},     {9, 0, 65, 1}, {9, 1, 67, 1}, {9, 2, 70, 2}, {10, 0, 72, 1.5},
        {10, 1.5, 70, 0.5}, {10, 2, 67, 2},    {11, 0, 69, 4}};
    const double beat = tempo.SecondsPerBeat();
    LoopMixer mix(tempo.FramesPerBar() * bars);
    Rng rng(0xBA771E);

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        for (int note : chord)
            mix.Add(At(tempo, bar, 0), Pad(MidiToHz(note - 12), beat * 3.5, rng), 0.07f, 0.0f, 0.45f);
        const int root = chord[0] - 24;
        for (int e = 0; e < 8; ++e) {
            // Eighths on the root, with the octave on the fourth and the fifth on the last to lead
            // into the next bar. For the first chord that is 38, 38, 38, 50, 38, 38, 38, 45.
            const int note = root + (e == 7 ? 7 : 0) + (e == 3 ? 12 : 0);
            mix.Add(At(tempo, bar, e * 0.5), Bass(MidiToHz(note), beat * 0.35), e % 2 ? 0.22f : 0.3f, 0.0f, 0.03f);
        }
        // Ostinato: root, fifth, octave, fifth in sixteenths, soft and dark.
        const int ost[4] = {0, 2, 3, 2};
        for (int s = 0; s < 16; ++s) {
            const int step = ost[s % 4];
            // Step 3 is not a chord index but stands for the root an octave up, as these chords
            // have only three notes. The first chord gives 62, 69, 74, 69 on each beat.
            const int note = (step == 3 ? chord[0] + 12 : chord[static_cast<std::size_t>(step)]);
            mix.Add(At(tempo, bar, s * 0.25), Pluck(MidiToHz(note), 0.35f, 0.35, rng), 0.09f * Humanise(rng, 0.2f),
                    s % 2 ? 0.35f : -0.35f, 0.2f);
        }
        // March: kick on one and three, a snare figure with ghost notes, toms
        // leading into every fourth bar.
        for (double k : {0.0, 2.0})
            mix.Add(At(tempo, bar, k), Kick(0.8f), 0.5f, 0.0f, 0.0f);
        // Each row holds the beat and the gain. The strong strokes fall on beats two and four.
        const double snare[6][2] = {{1.0, 0.28}, {1.75, 0.1}, {2.5, 0.1}, {3.0, 0.28}, {3.5, 0.12}, {3.75, 0.1}};
        for (const auto& s : snare)
            mix.Add(At(tempo, bar, s[0]), Snare(rng, 0.18f), static_cast<float>(s[1]) * Humanise(rng, 0.15f), -0.1f,
                    0.25f);
        // Bars 3, 7 and 11, counted from zero, so the last fill leads back into the start of the
        // loop.
        if (bar % 4 == 3) {
            const double toms[4][2] = {{3.0, 196.0}, {3.25, 165.0}, {3.5, 131.0}, {3.75, 110.0}};
            // The pan follows the pitch, so the fill moves from right to left as it falls: 196 Hz
            // sits at about 0.31 and 110 Hz at about -0.27.
            for (const auto& t : toms)
                mix.Add(At(tempo, bar, t[0]), Tom(t[1], rng), 0.3f, static_cast<float>((t[1] - 150.0) / 150.0), 0.3f);
        }
        for (int s = 0; s < 16; ++s)
            mix.Add(At(tempo, bar, s * 0.25), Shaker(rng, 0.06f), (s % 4 == 2 ? 0.09f : 0.04f), 0.4f, 0.05f);
    }
    // The horn enters in bar 4 and sounds an octave below the table. The factor 0.92 leaves a
    // short gap between notes: 1.5 beats at 105 bpm are 0.857 s, shortened to about 0.789 s.
    for (const MelodyNote& m : horn)
        mix.Add(At(tempo, m.bar, m.beat), Brass(MidiToHz(m.note - 12), m.beats * beat * 0.92, 0.6f), 0.2f, 0.15f, 0.5f);
    Reverb reverb(0.6f, 0.5f);
    AudioBuffer out = mix.Render(reverb, 2.5f);
    out.NormalizePeak(peakDb);
    return out;
}

// Pause: calm F major at 70 bpm, eight bars of soft pad, a slow plucked
// arpeggio and a few marimba notes; no drums.
AudioBuffer Pause(float peakDb)
{
    const Tempo tempo{70.0, 4};
    const int bars = 8;
    const std::vector<Chord> chords = {{65, 69, 72, 76}, {62, 65, 69, 72}, {58, 62, 65, 69}, {60, 64, 67, 70},
                                       {65, 69, 72, 76}, {57, 60, 64, 67}, {58, 62, 65, 69}, {60, 65, 67, 70}};
    const std::vector<MelodyNote> tune = {{0, 0, 81, 2}, {0, 2, 79, 2}, {1, 0, 77, 4}, {2, 0, 74, 2}, {2, 2, 77, 2},
                                          {3, 0, 76, 4}, {4, 0, 81, 2}, {4, 2, 84, 2}, {5, 0, 79, 4}, {6, 0, 77, 2},
                                          {6, 2, 74, 2}, {7, 0, 72, 3}, {7, 3, 76, 1}};
    const double beat = tempo.SecondsPerBeat();
    LoopMixer mix(tempo.FramesPerBar() * bars);
    Rng rng(0xCA1A);

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        for (int note : chord)
            mix.Add(At(tempo, bar, 0), Pad(MidiToHz(note - 12), beat * 3.7, rng), 0.08f, 0.0f, 0.6f);
        const int root = chord[0] - 24;
        mix.Add(At(tempo, bar, 0), Bass(MidiToHz(root), beat * 2.8), 0.22f, 0.0f, 0.1f);
        mix.Add(At(tempo, bar, 3), Bass(MidiToHz(root + 7), beat * 0.8), 0.14f, 0.0f, 0.1f);
        // Indices into the chord, so every chord of this piece needs four notes. The first bar
        // plays 65, 69, 72, 76, 72, 69, 72, 76 in eighths.
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            const int note = chord[static_cast<std::size_t>(order[e])];
            mix.Add(At(tempo, bar, e * 0.5), Pluck(MidiToHz(note), 0.25f, 1.2, rng), 0.1f * Humanise(rng, 0.15f),
                    e % 2 ? 0.3f : -0.3f, 0.45f);
        }
    }
    // Each note is given 0.6 s beyond its written length, so it rings over the next one; the last
    // note, on the final beat, carries over into the start of the loop.
    for (const MelodyNote& m : tune)
        mix.Add(At(tempo, m.bar, m.beat), Marimba(MidiToHz(m.note), m.beats * beat + 0.6), 0.2f, 0.1f, 0.6f);
    Reverb reverb(0.75f, 0.55f);
    AudioBuffer out = mix.Render(reverb, 3.0f);
    out.NormalizePeak(peakDb);
    return out;
}

} // namespace

AudioBuffer RenderTitleMusic(float peakDb)
{
    return Title(peakDb);
}

AudioBuffer RenderBattleMusic(float peakDb)
{
    return Battle(peakDb);
}

AudioBuffer RenderPauseMusic(float peakDb)
{
    return Pause(peakDb);
}

} // namespace sfxgen
