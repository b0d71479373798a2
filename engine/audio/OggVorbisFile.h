#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Decodes Ogg Vorbis data into a clip of one or two channels, through
// libvorbisfile reading the bytes in memory front to back. Before the
// library sees them the bytes must be one logical stream of whole pages with
// good checksums, from the first to one that ends the stream at the end of
// the data (so a cut-off file is an error, not a shorter clip); besides what
// the decoder itself rejects, rates and length must lie within
// SoundFileLimits. Every fault is a DataError naming the file. It never
// writes Ogg and holds no state.
class OggVorbisFile {
public:
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // True when the bytes start with an Ogg page.
    static bool LooksLikeOgg(std::span<const std::uint8_t> bytes);
    // A libvorbisfile error code as the fault in a DataError.
    static std::string DescribeError(long code);
    // Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected,
    // starting at 0, over the whole page with its checksum field (bytes 22 to
    // 25) taken as zero.
    static std::uint32_t PageChecksum(std::span<const std::uint8_t> page);
};

} // namespace engine
