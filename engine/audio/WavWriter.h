#pragma once

#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// A WAV file being written block by block (the audio capture, whole-clip
// writes). The header is written at Open with zero sizes and patched with the
// true sizes at Close (and by the destructor), so a closed file is always a
// correct WAV. Float files carry the 'fact' chunk. It owns its FILE handle and
// must never be shared between threads without the caller's locking.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Throws DataError naming the path when the file cannot be created.
    void Open(const std::string& path, int channels, int sampleRate, EWavSampleFormat format);
    // Appends interleaved frames (float in -1..1; PCM output is clamped).
    void Append(const float* interleaved, std::size_t frames);
    // Patches the header and closes the file; harmless when not open. Throws
    // DataError when the final write fails.
    void Close();
    bool IsOpen() const { return m_File != nullptr; }
    std::uint64_t FramesWritten() const { return m_Frames; }
    const std::string& Path() const { return m_Path; }

private:
    void WriteHeader();

    std::FILE* m_File = nullptr;
    std::string m_Path;
    int m_Channels = 2;
    int m_SampleRate = 48000;
    EWavSampleFormat m_Format = EWavSampleFormat::Float32;
    std::uint64_t m_Frames = 0;
    bool m_Failed = false;
};

} // namespace engine
