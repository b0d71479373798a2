// Feeds arbitrary bytes to the Ogg Vorbis reader the way the game loads a
// sound: checked page by page, decoded through libvorbisfile and resampled to
// the output rate; and, written to a file, the way the game streams its
// music: opened over the file and read round the loop by a stream reader.
// Nothing may crash, free twice, leak, or decode more than SoundFileLimits
// allows; a rejected file must surface as engine::DataError (at the load) or
// as the stream's failure.
//
// A mutated page almost never keeps a good checksum, so the input is also
// tried with every page's checksum made right: that is what reaches the
// Vorbis decoder with damaged headers and audio packets.
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioStreamReader.h"
#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/SoundFileLimits.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>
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

// Streams the bytes from a file as the music is streamed (inline reads, as
// with the null device), round the loop once and a little, at most 200 000
// frames.
void StreamOne(std::span<const std::uint8_t> bytes)
{
    // One file per process, removed when the fuzzer exits.
    struct ScratchFile {
        std::string path = "/tmp/fuzz-sound-ogg-" + std::to_string(::getpid()) + ".ogg";
        ~ScratchFile() { ::unlink(path.c_str()); }
    };
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    try {
        const auto clip = engine::AudioClipLoader::Load(path, 0, engine::EAudioClipLoad::Streamed);
        if (!clip->Streamed()) {
            return;
        }
        const auto reader = engine::AudioStreamReader::Open(clip->StreamSource(), true);
        reader->Restart(0, true);
        constexpr std::int64_t PIECE = 4096;
        std::vector<float> piece(static_cast<std::size_t>(PIECE * clip->Channels()));
        const std::int64_t end = std::min<std::int64_t>(clip->Samples() + PIECE, 200000);
        for (std::int64_t first = 0; first < end && reader->Read(first, PIECE, piece.data()); first += PIECE) {
            for (const float sample : piece) {
                if (!std::isfinite(sample)) {
                    __builtin_trap();
                }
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
    StreamOne(fixed);
    return 0;
}
