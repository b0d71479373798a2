#include "Adsr.h"

#include <cmath>

namespace sfxgen {

double Adsr::Held(double t) const
{
    if (t < m_Attack)
        return m_Attack > 0.0 ? t / m_Attack : 1.0;
    const double d = t - m_Attack;
    if (m_Decay <= 0.0)
        return m_Sustain;
    return m_Sustain + (1.0 - m_Sustain) * std::exp(-5.0 * d / m_Decay);
}

float Adsr::At(double t, double gate) const
{
    if (t < 0.0)
        return 0.0f;
    if (t < gate)
        return static_cast<float>(Held(t));
    const double r = t - gate;
    if (r >= m_Release)
        return 0.0f;
    // Quadratic fall from the held level: quick at first, soft at the end.
    const double k = 1.0 - r / m_Release;
    return static_cast<float>(Held(gate) * k * k);
}

} // namespace sfxgen
