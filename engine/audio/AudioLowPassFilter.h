#pragma once

#include "engine/audio/AudioBiquadFilter.h"

namespace engine {

// A resonant low-pass filter (12 dB per octave biquad); its parameters are
// AudioBiquadFilter's. Owned by its source.
class AudioLowPassFilter : public AudioBiquadFilter {
public:
    AudioLowPassFilter() : AudioBiquadFilter(Biquad::EShape::LowPass) {}

    float LowpassResonanceQ() const { return ResonanceQ(); }
    void SetLowpassResonanceQ(float q) { SetResonanceQ(q); }
};

} // namespace engine
