#pragma once

#include "engine/audio/AudioFilter.h"
#include "engine/audio/DelayLine.h"

namespace engine {

// A three-tap chorus: each tap reads the channel's delay line at
// delay × (1 + depth × sin(phase)), the three phases 120° apart, moving at
// `rate`. Output = dry mix × input + Σ wet mix n × tap n. Delay in ms (0.1..100,
// default 40), depth 0..1 (default 0.03), rate in Hz 0..20 (default 0.8), dry
// and the three wet mixes 0..1 (default 0.5). Owned by its source.
class AudioChorusFilter : public AudioFilter {
public:
    AudioChorusFilter() = default;

    float Delay() const { return Load(m_Delay); }
    void SetDelay(float milliseconds);
    float Depth() const { return Load(m_Depth); }
    void SetDepth(float depth);
    float Rate() const { return Load(m_Rate); }
    void SetRate(float hz);
    float DryMix() const { return Load(m_Dry); }
    void SetDryMix(float mix);
    float WetMix1() const { return Load(m_Wet[0]); }
    void SetWetMix1(float mix);
    float WetMix2() const { return Load(m_Wet[1]); }
    void SetWetMix2(float mix);
    float WetMix3() const { return Load(m_Wet[2]); }
    void SetWetMix3(float mix);

    double TailSeconds() const override { return 0.2; }

protected:
    void ProcessBlock(float* interleaved, int frames, int channels, int sampleRate) override;
    void ClearState() override;

private:
    std::atomic<float> m_Delay{40.0f};
    std::atomic<float> m_Depth{0.03f};
    std::atomic<float> m_Rate{0.8f};
    std::atomic<float> m_Dry{0.5f};
    std::atomic<float> m_Wet[3]{0.5f, 0.5f, 0.5f};
    DelayLine m_Line;
    double m_Phase = 0.0;
    int m_Channels = 0;
    int m_SampleRate = 0;
};

} // namespace engine
