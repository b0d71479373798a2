#pragma once

#include <cstddef>

namespace engine {

// The last stage of the mix: keeps every output sample at or below the
// ceiling (−1 dBFS) so that many sounds at once never clip. Both channels get
// the same gain (the stereo picture stays). The gain drops at once to what
// the loudest sample of a frame needs (so nothing passes above the ceiling)
// and recovers towards 1 with the release time; below the ceiling after
// recovery the signal passes unchanged. A sample that is not a finite number
// becomes silence. Used on the mixing thread only.
class PeakLimiter {
public:
    static constexpr float CEILING = 0.8912509f; // −1 dBFS
    static constexpr float RELEASE_SECONDS = 0.15f;

    explicit PeakLimiter(int sampleRate);

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, std::size_t frames);
    float Gain() const { return m_Gain; }

private:
    float m_Release;
    float m_Gain = 1.0f;
};

} // namespace engine
