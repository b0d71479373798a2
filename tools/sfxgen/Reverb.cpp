/*
 * Feeds each mono sample to four parallel combs per side, then passes their sum through two
 * all-passes in series. The filters keep their state between calls, so samples must arrive in
 * order.
 */
#include "Reverb.h"

namespace sfxgen {

namespace {

constexpr std::array<std::size_t, 4> COMB_LENGTHS = {1116, 1188, 1277, 1356};
constexpr std::array<std::size_t, 2> ALLPASS_LENGTHS = {556, 441};
constexpr std::size_t STEREO_SPREAD = 23;

} // namespace

// Feedback stays below 1, and the tail dies away, for roomSize up to 1: 0.75 gives 0.91 and 1
// gives 0.98.
Reverb::Reverb(float roomSize, float damping) : m_Feedback(0.7f + 0.28f * roomSize), m_Damp(damping)
{
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t i = 0; i < 4; ++i)
            m_Combs[side * 4 + i].line.assign(COMB_LENGTHS[i] + side * STEREO_SPREAD, 0.0f);
        for (std::size_t i = 0; i < 2; ++i)
            m_AllPasses[side * 2 + i].line.assign(ALLPASS_LENGTHS[i] + side * STEREO_SPREAD, 0.0f);
    }
}

float Reverb::Run(Comb& c, float in, float feedback, float damp)
{
    // The slot at index holds the input of one line length ago, so it must be read before it is
    // overwritten. The store is a low-pass on the feedback path: a higher damp dulls each repeat
    // more.
    const float out = c.line[c.index];
    c.store = out * (1.0f - damp) + c.store * damp;
    c.line[c.index] = in + c.store * feedback;
    c.index = (c.index + 1) % c.line.size();
    return out;
}

float Reverb::Run(AllPass& a, float in)
{
    const float delayed = a.line[a.index];
    const float out = delayed - in;
    a.line[a.index] = in + delayed * 0.5f;
    a.index = (a.index + 1) % a.line.size();
    return out;
}

void Reverb::Process(float in, float& outL, float& outR)
{
    const float x = in * 0.015f;
    float sides[2] = {0.0f, 0.0f};
    for (std::size_t side = 0; side < 2; ++side) {
        float acc = 0.0f;
        for (std::size_t i = 0; i < 4; ++i)
            acc += Run(m_Combs[side * 4 + i], x, m_Feedback, m_Damp);
        for (std::size_t i = 0; i < 2; ++i)
            acc = Run(m_AllPasses[side * 2 + i], acc);
        sides[side] = acc;
    }
    outL = sides[0];
    outR = sides[1];
}

} // namespace sfxgen
