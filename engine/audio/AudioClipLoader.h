#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Turns a sound file into a clip ready for the mixer: recognises WAV and Ogg
// Vorbis by their first bytes (not by the extension), decodes, and resamples to
// the device rate when one is given. A missing, unreadable or broken file is a
// DataError naming the file; it never returns a half-decoded clip. Stateless.
class AudioClipLoader {
public:
    // targetSampleRate 0 keeps the file's own rate. The clip is named after the
    // file name without folder and extension.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, int targetSampleRate = 0);
    // `name` is used in error messages and as the clip's name.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                   int targetSampleRate = 0);
};

} // namespace engine
