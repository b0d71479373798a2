#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Decodes Ogg Vorbis data (through stb_vorbis, whose implementation lives in
// OggVorbisFile.cpp and nowhere else) into a clip of one or two channels.
// Broken or unsupported streams are a DataError naming the file; it never
// writes Ogg.
class OggVorbisFile {
public:
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // True when the bytes start with an Ogg page.
    static bool LooksLikeOgg(std::span<const std::uint8_t> bytes);
};

} // namespace engine
