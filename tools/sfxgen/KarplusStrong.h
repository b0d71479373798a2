#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

class Rng;

// A plucked string by the Karplus-Strong method: a delay line one period long,
// filled with a shaped noise burst and fed back through a two-tap average and
// an all-pass that supplies the fractional part of the period (so high notes
// stay in tune). `brightness` (0..1) shapes the burst and the averaging,
// `decay` is the loop gain per period. One instance renders one note.
class KarplusStrong {
public:
    KarplusStrong(double freqHz, float brightness, float decay, Rng& rng);

    float Next();

private:
    std::vector<float> m_Line;
    std::size_t m_Index = 0;
    float m_Prev = 0.0f;
    float m_Mix;
    float m_Decay;
    float m_ApCoef;
    float m_ApIn = 0.0f;
    float m_ApOut = 0.0f;
};

} // namespace sfxgen
