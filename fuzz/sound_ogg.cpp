// Feeds arbitrary bytes to the Ogg Vorbis reader the way the game loads a
// sound: checked page by page, decoded through libvorbisfile and resampled to
// the output rate. Nothing may crash, free twice, leak, or decode more than
// SoundFileLimits allows; a rejected file must surface as engine::DataError.
//
// A mutated page almost never keeps a good checksum, so the input is also
// tried with every page's checksum made right: that is what reaches the
// Vorbis decoder with damaged headers and audio packets.
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/SoundFileLimits.h"
#include "engine/core/Errors.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace {

// Rewrites the checksum of every whole page found from the start.
void FixChecksums(std::vector<std::uint8_t>& bytes)
{
    std::size_t pos = 0;
    while (pos + 27 <= bytes.size() && std::memcmp(bytes.data() + pos, "OggS", 4) == 0) {
        const std::size_t segments = bytes[pos + 26];
        if (pos + 27 + segments > bytes.size()) {
            return;
        }
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            size += bytes[pos + 27 + i];
        }
        if (pos + size > bytes.size()) {
            return;
        }
        const std::uint32_t crc = engine::OggVorbisFile::PageChecksum({bytes.data() + pos, size});
        for (int i = 0; i < 4; ++i) {
            bytes[pos + 22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        pos += size;
    }
}

void DecodeOne(std::span<const std::uint8_t> bytes)
{
    try {
        const auto clip = engine::AudioClipLoader::Decode(bytes, "fuzz.ogg", 48000);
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DecodeOne(std::span<const std::uint8_t>(data, size));
    std::vector<std::uint8_t> fixed(data, data + size);
    FixChecksums(fixed);
    if (size > 0 && std::memcmp(fixed.data(), data, size) != 0) {
        DecodeOne(fixed);
    }
    return 0;
}
