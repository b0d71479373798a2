#pragma once

#include <cmath>
#include <cstddef>

namespace engine {

// What the sound file readers accept whatever a file's header says, so that
// no file can make the loader ask for more memory than a long piece of music
// needs: rates between MIN_SAMPLE_RATE and MAX_SAMPLE_RATE Hz, and at most
// MAX_SECONDS of sound (decoded or streamed). A clip resampled to the output
// rate keeps its length, so it holds at most MAX_SECONDS at that rate too.
// Decoded samples pass through Sample: a float file may carry headroom above
// full scale, but not without bound, and a NaN or an infinity (a damaged
// float file, a broken Vorbis packet) would poison every mix it enters.
struct SoundFileLimits {
    static constexpr float MAX_SAMPLE = 8.0f;
    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 192000;
    static constexpr int MAX_SECONDS = 600;

    static constexpr bool RateAccepted(long long sampleRate)
    {
        return sampleRate >= MIN_SAMPLE_RATE && sampleRate <= MAX_SAMPLE_RATE;
    }
    // The most frames a file at `sampleRate` (an accepted rate) may hold.
    static constexpr std::size_t MaxFrames(int sampleRate)
    {
        return static_cast<std::size_t>(MAX_SECONDS) * static_cast<std::size_t>(sampleRate);
    }
    // A decoded sample as the mixer may take it: silence for a NaN or an
    // infinity, anything louder than MAX_SAMPLE held at it.
    static float Sample(float value)
    {
        if (!std::isfinite(value)) {
            return 0.0f;
        }
        return value > MAX_SAMPLE ? MAX_SAMPLE : value < -MAX_SAMPLE ? -MAX_SAMPLE : value;
    }
};

} // namespace engine
