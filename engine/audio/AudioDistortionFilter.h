#pragma once

#include "engine/audio/AudioFilter.h"

namespace engine {

// A soft-clipping waveshaper: y = (1 + k)·x / (1 + k·|x|) with k = 2·level /
// (1 − level), so level 0 leaves the signal alone and levels near 1 square it
// off. Distortion level 0..1 (default 0.5). Stateless apart from its parameter;
// owned by its source.
class AudioDistortionFilter : public AudioFilter {
public:
    AudioDistortionFilter() = default;

    float DistortionLevel() const { return Load(m_Level); }
    void SetDistortionLevel(float level);

protected:
    void ProcessBlock(float* interleaved, int frames, int channels, int sampleRate) override;
    void ClearState() override {}

private:
    std::atomic<float> m_Level{0.5f};
};

} // namespace engine
