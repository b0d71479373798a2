#pragma once

#include <string>

namespace sfxgen {

class AudioBuffer;

// Writes an AudioBuffer as a canonical 16-bit PCM RIFF/WAVE file at
// SAMPLE_RATE. Samples are rounded to the nearest step and limited to the
// 16-bit range; the writer never rescales (levels are the caller's decision).
// Throws std::runtime_error naming the path when the file cannot be written.
class WavWriter {
public:
    static void Write(const std::string& path, const AudioBuffer& buffer);
    // The 16-bit value a float sample is stored as.
    static short ToPcm(float sample);
};

} // namespace sfxgen
