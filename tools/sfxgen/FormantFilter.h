#pragma once

#include "Biquad.h"

#include <array>

namespace sfxgen {

// Resonances of one vowel: centre frequencies (Hz) and gains of three formants.
struct Vowel {
    float f1, f2, f3;
    float g1, g2, g3;
};

// Blend of two vowels, t = 0 gives a, t = 1 gives b.
Vowel Mix(const Vowel& a, const Vowel& b, float t);

// Three parallel band-passes that shape a buzzy source into a vowel. The vowel
// may change every sample (a glide from "ee" to "ow" makes a meow); the
// filters keep their state across changes. Owned by one voice.
class FormantFilter {
public:
    explicit FormantFilter(float q) : m_Q(q) {}

    float Process(float x, const Vowel& vowel);

private:
    std::array<Biquad, 3> m_Bands;
    float m_Q;
};

} // namespace sfxgen
