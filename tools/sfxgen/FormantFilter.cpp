/*
 * Blends vowels linearly and applies them sample by sample, retuning three band-passes before
 * summing their weighted outputs.
 */
#include "FormantFilter.h"

namespace sfxgen {

Vowel Mix(const Vowel& a, const Vowel& b, float t)
{
    // Values of t outside 0..1 extrapolate beyond the two vowels.
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    return {l(a.f1, b.f1), l(a.f2, b.f2), l(a.f3, b.f3), l(a.g1, b.g1), l(a.g2, b.g2), l(a.g3, b.g3)};
}

float FormantFilter::Process(float x, const Vowel& v)
{
    m_Bands[0].SetBandPass(v.f1, m_Q);
    m_Bands[1].SetBandPass(v.f2, m_Q * 1.5f);
    m_Bands[2].SetBandPass(v.f3, m_Q * 2.0f);
    return v.g1 * m_Bands[0].Process(x) + v.g2 * m_Bands[1].Process(x) + v.g3 * m_Bands[2].Process(x);
}

} // namespace sfxgen
