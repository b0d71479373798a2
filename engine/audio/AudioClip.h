#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioStreamSource;

// Decoded sound: 32-bit float PCM, interleaved, one or two channels, at one
// sample rate. A clip is immutable once made, so the main thread and the mixing
// callback share it through std::shared_ptr<const AudioClip> (a cache and every
// playing voice hold it). It never reads files itself; AudioClipLoader and
// WavFile make clips from data.
//
// A streamed clip (long music) holds no samples: it names the file and its
// layout, and each source that plays it reads the samples ahead through its
// own AudioStreamReader. Its length, channels and rate are known at once;
// Data() is empty, and Sample() and Resampled() are for in-memory clips only.
class AudioClip {
public:
    // Throws ArgumentOutOfRangeError for a channel count other than 1 or 2, a
    // sample rate of 0 or less, or a sample count that is not a whole number of
    // frames.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate);
    // A streamed clip of `frames` frames.
    static std::shared_ptr<const AudioClip> CreateStreamed(std::string name,
                                                           std::shared_ptr<const AudioStreamSource> source,
                                                           int channels, int sampleRate, std::size_t frames);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    // Sample rate in Hz.
    int Frequency() const { return m_SampleRate; }
    // Length in frames (samples per channel).
    int Samples() const
    {
        return static_cast<int>(m_Stream ? m_StreamFrames : m_Data.size() / static_cast<std::size_t>(m_Channels));
    }
    // Length in seconds.
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(m_SampleRate); }
    // Interleaved samples, Samples() * Channels() of them.
    const std::vector<float>& Data() const { return m_Data; }
    float Sample(int frame, int channel) const
    {
        return m_Data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_Channels) +
                      static_cast<std::size_t>(channel)];
    }

    // A copy at another sample rate (cubic interpolation); the same data when the
    // rate already matches.
    std::shared_ptr<const AudioClip> Resampled(int sampleRate) const;

    bool Streamed() const { return m_Stream != nullptr; }
    const std::shared_ptr<const AudioStreamSource>& StreamSource() const { return m_Stream; }

private:
    std::string m_Name;
    std::vector<float> m_Data;
    std::shared_ptr<const AudioStreamSource> m_Stream;
    std::size_t m_StreamFrames = 0;
    int m_Channels;
    int m_SampleRate;
};

} // namespace engine
