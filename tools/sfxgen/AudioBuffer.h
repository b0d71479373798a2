#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

inline constexpr int SAMPLE_RATE = 44100;

// Seconds to a whole number of frames at SAMPLE_RATE (rounded to nearest).
std::size_t Frames(double seconds);

// Interleaved float samples (nominal range -1..1) of one rendered clip, mono or
// stereo. The clip renderers own their buffers and hand them to the writer;
// the buffer never clips or converts by itself — NormalizePeak decides the
// level before it is written as 16-bit PCM.
class AudioBuffer {
public:
    AudioBuffer(int channels, std::size_t frames);
    static AudioBuffer FromMono(std::vector<float> samples);

    int Channels() const { return m_Channels; }
    std::size_t Frames() const { return m_Samples.size() / static_cast<std::size_t>(m_Channels); }
    float& At(std::size_t frame, int channel) { return m_Samples[frame * m_Channels + channel]; }
    float At(std::size_t frame, int channel) const { return m_Samples[frame * m_Channels + channel]; }
    const std::vector<float>& Samples() const { return m_Samples; }

    float Peak() const;
    void Scale(float gain);
    // Scales so the largest absolute sample is at `dbfs` (e.g. -1).
    void NormalizePeak(float dbfs);
    // Linear ramps at the ends, so one-shot clips start and stop at silence.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Drops trailing frames whose level stays below `threshold`.
    void TrimTail(float threshold);

private:
    int m_Channels;
    std::vector<float> m_Samples;
};

} // namespace sfxgen
