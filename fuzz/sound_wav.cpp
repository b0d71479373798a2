// Feeds arbitrary bytes to the WAV reader the way the game loads a sound:
// decoded and resampled to the output rate, and read as the head of a longer
// file whose samples would be streamed. Nothing may crash, leak, read out of
// bounds or ask for more memory than SoundFileLimits allows; a rejected file
// must surface as engine::DataError.
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/SoundFileLimits.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const auto clip = engine::AudioClipLoader::Decode(bytes, "fuzz.wav", 48000);
        if (clip->Frequency() != 48000 ||
            static_cast<std::size_t>(clip->Samples()) > engine::SoundFileLimits::MaxFrames(48000) + 1) {
            __builtin_trap();
        }
        // What reaches the mixer is finite, whatever the file held.
        for (const float sample : clip->Data()) {
            if (!std::isfinite(sample)) {
                __builtin_trap();
            }
        }
    } catch (const engine::DataError&) {
    }
    try {
        // The streaming loader's view: only the head is at hand, the data
        // chunk may run on into the rest of a file of twice the size.
        const engine::WavLayout layout = engine::WavFile::ReadLayout(bytes, size * 2, "fuzz.wav");
        if (!engine::SoundFileLimits::RateAccepted(layout.sampleRate) ||
            layout.frames > engine::SoundFileLimits::MaxFrames(layout.sampleRate) ||
            layout.dataOffset + layout.frames * static_cast<std::size_t>(layout.blockAlign) > size * 2) {
            __builtin_trap();
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
