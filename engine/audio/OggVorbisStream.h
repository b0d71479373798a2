#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

// What a streamed Ogg Vorbis file holds, known from its headers and its last
// page without decoding it.
struct OggVorbisStreamInfo {
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames = 0;
};

// An Ogg Vorbis file on disk decoded piece by piece through libvorbisfile,
// for the streamed music: it holds the open file and the decoder, never the
// whole clip. Opening checks what can be checked without decoding: one
// logical stream whose last page ends the stream exactly at the end of the
// file with a good checksum (so a cut-off file is an error at once, not a
// shorter clip), 1 or 2 channels, and the rates and lengths of
// SoundFileLimits. Damage further in (a page that fails its checksum, a
// broken packet, a file that ends before its length) shows when that part is
// read. Every fault is a DataError naming the file. Used by one thread at a
// time: the loader probes on the main thread, a stream reader reads on its
// reading side.
class OggVorbisStream {
public:
    // Throws DataError when the file cannot be opened or fails the checks.
    explicit OggVorbisStream(const std::string& path);
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    // Opens and closes the file: its info, or the DataError of the open.
    static OggVorbisStreamInfo Probe(const std::string& path);

    const OggVorbisStreamInfo& Info() const { return m_Info; }
    // Decodes frames [frame, frame + count) into `out` (interleaved), seeking
    // only when `frame` is not where the last read ended. Throws DataError
    // on damaged data or when the file gives out before frame + count.
    void Read(std::int64_t frame, std::int64_t count, float* out);

private:
    struct Decoder;

    std::string m_Path;
    std::FILE* m_File = nullptr;
    std::unique_ptr<Decoder> m_Decoder;
    OggVorbisStreamInfo m_Info;
    std::int64_t m_Position = 0; // the frame the next decoded one is
};

} // namespace engine
