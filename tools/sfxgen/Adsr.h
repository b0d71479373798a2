#pragma once

namespace sfxgen {

// An attack-decay-sustain-release envelope evaluated at a time, for a key held
// `gate` seconds. Attack rises linearly, decay falls exponentially towards the
// sustain level, and release ends at exactly zero at gate + release so a note
// never ends on a step. A plain value type; it holds no running state.
class Adsr {
public:
    Adsr(double attack, double decay, double sustain, double release)
        : m_Attack(attack), m_Decay(decay), m_Sustain(sustain), m_Release(release)
    {
    }

    float At(double t, double gate) const;
    double Length(double gate) const { return gate + m_Release; }

private:
    double Held(double t) const;

    double m_Attack;
    double m_Decay;
    double m_Sustain;
    double m_Release;
};

} // namespace sfxgen
