#pragma once

#include "engine/audio/AudioFilter.h"
#include "engine/audio/Biquad.h"

namespace engine {

// A resonant low-pass filter (12 dB per octave biquad). Cut-off in Hz
// (10..22000, default 5000; held below the Nyquist rate when run), resonance Q
// (0.1..10, default 1; 0.707 is the flat Butterworth response). Owned by its
// source; parameters may be set from any thread, the signal runs on one.
class AudioLowPassFilter : public AudioFilter {
public:
    AudioLowPassFilter() = default;

    float CutoffFrequency() const { return Load(m_Cutoff); }
    void SetCutoffFrequency(float hz);
    float LowpassResonanceQ() const { return Load(m_Q); }
    void SetLowpassResonanceQ(float q);

    double TailSeconds() const override { return 0.05; }

protected:
    void ProcessBlock(float* interleaved, int frames, int channels, int sampleRate) override;
    void ClearState() override { m_Biquad.Clear(); }

private:
    std::atomic<float> m_Cutoff{5000.0f};
    std::atomic<float> m_Q{1.0f};
    Biquad m_Biquad;
    float m_ConfiguredCutoff = -1.0f;
    float m_ConfiguredQ = -1.0f;
    int m_ConfiguredRate = 0;
};

} // namespace engine
