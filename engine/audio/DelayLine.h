#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A ring buffer of interleaved frames: the delay memory of the echo and the
// chorus. Each frame the filter writes every channel's sample at the write
// position, reads behind it, and then advances. A value type owned by the
// filter that runs it, used on the mixing thread only; it is not thread-safe.
class DelayLine {
public:
    // A silent line of `frames` frames (at least 1) of `channels` channels,
    // writing at frame 0.
    void Resize(std::size_t frames, std::size_t channels);
    // Silence everywhere, writing at frame 0 again.
    void Clear();
    std::size_t Frames() const { return m_Frames; }

    void Write(std::size_t channel, float sample) { m_Samples[m_Write * m_Channels + channel] = sample; }
    // The sample `delay` whole frames (1 .. Frames() - 1) behind the write
    // position.
    float Behind(std::size_t delay, std::size_t channel) const
    {
        const std::size_t read = (m_Write + m_Frames - delay) % m_Frames;
        return m_Samples[read * m_Channels + channel];
    }
    // The signal `delay` frames (1 .. Frames() - 3) behind the write position,
    // between two stored frames taken on a straight line.
    float BehindInterpolated(double delay, std::size_t channel) const;
    void Advance() { m_Write = (m_Write + 1) % m_Frames; }

private:
    std::vector<float> m_Samples;
    std::size_t m_Frames = 0;
    std::size_t m_Channels = 0;
    std::size_t m_Write = 0;
};

} // namespace engine
