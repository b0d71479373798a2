#pragma once

#include <cstddef>

namespace sfxgen {

class AudioBuffer;

// Level and seam figures of a clip as it will be stored (after 16-bit
// rounding), computed by the generator to check its own output. The seam is
// the step from the last frame back to the first, which a looping player
// hears at every wrap; it is compared with the ordinary steps between
// neighbouring frames inside the clip.
struct ClipStats {
    double seconds = 0.0;
    double peakDb = -120.0;
    double rmsDb = -120.0;
    // Samples stored at the largest 16-bit magnitude.
    std::size_t clippedSamples = 0;
    // Largest |x[0] - x[last]| over channels, full scale = 1.
    double seamStep = 0.0;
    // 99th percentile of |x[i] - x[i-1]| over the clip.
    double typicalStepP99 = 0.0;

    static ClipStats Measure(const AudioBuffer& buffer);
    bool SeamIsSmooth() const { return seamStep <= typicalStepP99; }
};

} // namespace sfxgen
