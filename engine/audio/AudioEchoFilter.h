#pragma once

#include "engine/audio/AudioFilter.h"
#include "engine/audio/DelayLine.h"

namespace engine {

// A feedback echo: each channel's delay line is fed with the input plus the
// delayed signal times the decay ratio; the output is dry mix × input + wet mix
// × delayed signal. Delay in milliseconds (10..5000, default 500), decay ratio
// (0..1, default 0.5; 0 gives a single repeat), dry and wet mix (0..1, default
// 1). Owned by its source.
class AudioEchoFilter : public AudioFilter {
public:
    AudioEchoFilter() = default;

    float Delay() const { return Load(m_Delay); }
    void SetDelay(float milliseconds);
    float DecayRatio() const { return Load(m_Decay); }
    void SetDecayRatio(float ratio);
    float DryMix() const { return Load(m_Dry); }
    void SetDryMix(float mix);
    float WetMix() const { return Load(m_Wet); }
    void SetWetMix(float mix);

    double TailSeconds() const override;

protected:
    void ProcessBlock(float* interleaved, int frames, int channels, int sampleRate) override;
    void ClearState() override;

private:
    std::atomic<float> m_Delay{500.0f};
    std::atomic<float> m_Decay{0.5f};
    std::atomic<float> m_Dry{1.0f};
    std::atomic<float> m_Wet{1.0f};
    DelayLine m_Line;
    int m_Channels = 0;
    int m_Rate = 0;
};

} // namespace engine
