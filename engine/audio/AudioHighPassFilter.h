#pragma once

#include "engine/audio/AudioBiquadFilter.h"

namespace engine {

// A resonant high-pass filter (12 dB per octave biquad); its parameters are
// AudioBiquadFilter's. Owned by its source.
class AudioHighPassFilter : public AudioBiquadFilter {
public:
    AudioHighPassFilter() : AudioBiquadFilter(Biquad::EShape::HighPass) {}

    float HighpassResonanceQ() const { return ResonanceQ(); }
    void SetHighpassResonanceQ(float q) { SetResonanceQ(q); }
};

} // namespace engine
