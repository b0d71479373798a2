#pragma once

#include <vector>

namespace sfxgen {

class Rng;

// The voices shared by the music and the effects. Each renders one note, mono,
// from its start to the end of its envelope (the last sample is silent), at
// roughly unit peak; the caller sets level and placement.

std::vector<float> Kick(float punch);
std::vector<float> Snare(Rng& rng, float length);
std::vector<float> HiHat(Rng& rng, float length);
std::vector<float> Tom(double freqHz, Rng& rng);
std::vector<float> Shaker(Rng& rng, float length);

std::vector<float> Bass(double freqHz, double gate);
std::vector<float> Pad(double freqHz, double gate, Rng& rng);
std::vector<float> Pluck(double freqHz, float brightness, double length, Rng& rng);
// Frequency-modulated bell: `ratio` of modulator to carrier, `index` at onset.
std::vector<float> Bell(double freqHz, double length, double ratio, double index);
std::vector<float> Brass(double freqHz, double gate, float brightness);
std::vector<float> Marimba(double freqHz, double length);
std::vector<float> Flute(double freqHz, double gate, Rng& rng);

} // namespace sfxgen
