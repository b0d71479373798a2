/*
 * Sums notes into a dry stereo pair and a mono reverb send, all of one fixed loop length, then
 * renders them through a reverb the caller supplies.
 */
#include "LoopMixer.h"

#include "Reverb.h"

#include <cmath>
#include <numbers>

namespace sfxgen {

LoopMixer::LoopMixer(std::size_t loopFrames) : m_Left(loopFrames), m_Right(loopFrames), m_Send(loopFrames) {}

void LoopMixer::Add(std::size_t start, const std::vector<float>& note, float gain, float pan, float send)
{
    const std::size_t n = m_Left.size();
    const double angle = (static_cast<double>(pan) + 1.0) * std::numbers::pi / 4.0;
    // The sqrt2 keeps a centred note at its own level: pan 0 gives pi/4, so both sides get gain,
    // while pan -1 gives 1.41 times gain on the left and nothing on the right.
    const auto gl = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
    const auto gr = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
    std::size_t at = start % n;
    for (float s : note) {
        m_Left[at] += s * gl;
        m_Right[at] += s * gr;
        m_Send[at] += s * gain * send;
        if (++at == n)
            at = 0;
    }
}

AudioBuffer LoopMixer::Render(Reverb& reverb, float wet) const
{
    const std::size_t n = m_Left.size();
    AudioBuffer out(2, n);
    float l = 0.0f;
    float r = 0.0f;
    // This pass only charges the reverb's delay lines; l and r are overwritten below.
    for (std::size_t i = 0; i < n; ++i)
        reverb.Process(m_Send[i], l, r);
    for (std::size_t i = 0; i < n; ++i) {
        reverb.Process(m_Send[i], l, r);
        out.At(i, 0) = m_Left[i] + wet * l;
        out.At(i, 1) = m_Right[i] + wet * r;
    }
    return out;
}

} // namespace sfxgen
