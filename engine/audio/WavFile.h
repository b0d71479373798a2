#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Sample formats the WAV writer produces.
enum class EWavSampleFormat { Pcm16 = 0, Float32 = 1 };

// Where a WAV file's samples lie and how they are stored: `dataOffset` bytes
// from the file's start, `frames` frames of `blockAlign` bytes each.
struct WavLayout {
    std::uint16_t format = 1; // 1 integer PCM, 3 IEEE float
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
    std::size_t dataOffset = 0;
    std::size_t frames = 0;
};

// Reads and writes RIFF WAVE files. Decode accepts integer PCM of 8, 16, 24 and
// 32 bits, IEEE float of 32 and 64 bits (also inside WAVE_FORMAT_EXTENSIBLE),
// one or two channels, the rates and lengths of SoundFileLimits; every other
// layout, and every chunk that runs past the end of the data, is a DataError
// naming the file. It holds no state; the streaming writer is WavWriter.
class WavFile {
public:
    // `name` is the file name used in error messages and as the clip's name.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    // Writes a whole clip; throws DataError when the file cannot be written.
    static void Write(const std::string& path, const AudioClip& clip,
                      EWavSampleFormat format = EWavSampleFormat::Float32);
    // True when the bytes start like a RIFF WAVE file.
    static bool LooksLikeWav(std::span<const std::uint8_t> bytes);
    // The layout from the first bytes of a file of `fileSize` bytes: the
    // chunks up to the first data chunk must lie in `head` (the data chunk
    // itself may run on past it). The same checks and DataErrors as Decode.
    static WavLayout ReadLayout(std::span<const std::uint8_t> head, std::size_t fileSize, const std::string& name);
    // Turns `samples` stored samples at `pcm` into floats in -1..1.
    static void DecodeSamples(const std::uint8_t* pcm, std::size_t samples, const WavLayout& layout, float* out);
};

} // namespace engine
