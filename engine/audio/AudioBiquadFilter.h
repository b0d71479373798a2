#pragma once

#include "engine/audio/AudioFilter.h"
#include "engine/audio/Biquad.h"

namespace engine {

// The common body of the resonant low- and high-pass filters: one Biquad of
// the shape the subclass names, its cut-off in Hz (10..22000, default 5000;
// held below the Nyquist rate when run) and resonance Q (0.1..10, default 1;
// 0.707 is the flat Butterworth response). The coefficients are worked out
// again only when a parameter or the sample rate has changed. Parameters may
// be set from any thread, the signal runs on one.
class AudioBiquadFilter : public AudioFilter {
public:
    float CutoffFrequency() const { return Load(m_Cutoff); }
    void SetCutoffFrequency(float hz);

    double TailSeconds() const override { return 0.05; }

protected:
    explicit AudioBiquadFilter(Biquad::EShape shape) : m_Shape(shape) {}

    float ResonanceQ() const { return Load(m_Q); }
    void SetResonanceQ(float q);

    void ProcessBlock(float* interleaved, int frames, int channels, int sampleRate) override;
    void ClearState() override { m_Biquad.Clear(); }

private:
    const Biquad::EShape m_Shape;
    std::atomic<float> m_Cutoff{5000.0f};
    std::atomic<float> m_Q{1.0f};
    Biquad m_Biquad;
    float m_ConfiguredCutoff = -1.0f;
    float m_ConfiguredQ = -1.0f;
    int m_ConfiguredRate = 0;
};

} // namespace engine
