#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Sample formats the WAV writer produces.
enum class EWavSampleFormat { Pcm16 = 0, Float32 = 1 };

// Reads and writes RIFF WAVE files. Decode accepts integer PCM of 8, 16, 24 and
// 32 bits, IEEE float of 32 and 64 bits (also inside WAVE_FORMAT_EXTENSIBLE),
// one or two channels, any sample rate; every other layout, and every chunk that
// runs past the end of the data, is a DataError naming the file. It holds no
// state; the streaming writer is WavWriter.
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
};

} // namespace engine
