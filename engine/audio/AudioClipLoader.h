#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Whether a loaded file's samples are decoded into memory or streamed from the
// file while the clip plays. Auto streams WAV and Ogg Vorbis files of
// STREAM_MIN_SECONDS and more (the music) whose rate needs no resampling.
enum class EAudioClipLoad { Auto = 0, InMemory = 1, Streamed = 2 };

// Turns a sound file into a clip ready for the mixer: recognises WAV and Ogg
// Vorbis by their first bytes (not by the extension), decodes, and resamples to
// the device rate when one is given. Long files become streamed clips
// instead: only a WAV file's layout, or an Ogg Vorbis file's headers and last
// page, are read at once, so loading the music costs no decoding and keeps no
// copy of its samples. A missing, unreadable or broken
// file is a DataError naming the file; it never returns a half-decoded clip.
// Stateless.
class AudioClipLoader {
public:
    static constexpr double STREAM_MIN_SECONDS = 8.0;

    // targetSampleRate 0 keeps the file's own rate. The clip is named after the
    // file name without folder and extension. Streamed only applies to files
    // at the target rate; others are decoded.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, int targetSampleRate = 0,
                                                 EAudioClipLoad load = EAudioClipLoad::Auto);
    // `name` is used in error messages and as the clip's name.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                   int targetSampleRate = 0);
};

} // namespace engine
