#pragma once

#include <string>

namespace sfxgen {

class AudioBuffer;

// Writes an AudioBuffer as an Ogg Vorbis file at SAMPLE_RATE through
// libvorbisenc, in variable bit rate at QUALITY. The music goes out this way:
// it is most of the game's download, and at this quality the loops keep their
// peaks and their seams. The stream's serial number is fixed and the encoder
// draws on nothing else, so the same buffer always gives the same bytes. The
// last page's granule position is the buffer's length, so a decoder gives back
// exactly Frames() frames. Throws std::runtime_error naming the path when the
// file cannot be encoded or written.
class OggWriter {
public:
    // libvorbisenc's scale, -0.1 to 1.0; 0.5 is about 160 kbit/s for stereo.
    static constexpr float QUALITY = 0.5f;

    static void Write(const std::string& path, const AudioBuffer& buffer);
};

} // namespace sfxgen
