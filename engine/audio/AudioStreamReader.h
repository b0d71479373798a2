#pragma once

#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class OggVorbisStream;

enum class EAudioStreamFormat { Wav = 0, OggVorbis = 1 };

// The file a streamed clip's samples stay in, and how they are stored. For an
// Ogg Vorbis file only the layout's channels, rate and frames mean anything.
struct AudioStreamSource {
    std::string path;
    WavLayout layout;
    EAudioStreamFormat format = EAudioStreamFormat::Wav;
};

// One playing source's read-ahead window over a streamed clip's file. Frames
// are counted "unwrapped" from the last Restart: frame u is the clip's frame
// u mod length, so a looping clip reads on round its start. Either a worker
// thread (one for all readers) keeps up to WINDOW_FRAMES decoded ahead of the
// mixing side, which then never waits on the file (a frame not read yet is
// simply not there), or, for the null device, the mixing side reads the file
// itself as far as it asks, so a headless run hears exactly what a run of
// the whole clip in memory hears. The source and the mixing side share it;
// the worker only ever holds it weakly. `m_Mutex` guards the window and the
// restart request; it is held only to copy samples in or out, never while the
// file is read or decoded. A WAV file is read sample by sample where it is
// needed; an Ogg Vorbis one is decoded on the reading side, which opens it on
// its first read (so the main thread never sets up the decoder) and seeks
// only on a restart or a loop's wrap. A file that fails while it is read
// (cut short since it was loaded, damaged data further in) makes the stream
// go silent; Failure() says why, and the worker throws it once as a
// DataError, which the main thread logs.
class AudioStreamReader {
public:
    static constexpr std::int64_t WINDOW_FRAMES = 65536;

    // Opens the file; throws DataError when it cannot be opened. `inlineReads`:
    // no worker, Read fills the window itself.
    static std::shared_ptr<AudioStreamReader> Open(std::shared_ptr<const AudioStreamSource> source, bool inlineReads);

    ~AudioStreamReader();
    AudioStreamReader(const AudioStreamReader&) = delete;
    AudioStreamReader& operator=(const AudioStreamReader&) = delete;

    // Mixing side: forget the window and read on from (unwrapped) frame `frame`.
    void Restart(std::int64_t frame, bool loop);
    // Mixing side: copies frames [first, first + count) into `out`
    // (interleaved) and lets go of the frames before `first`. False, and
    // nothing copied, when they are not all read yet (never with inline
    // reads, unless the file fails); a `first` outside the window restarts
    // the reading there.
    bool Read(std::int64_t first, std::int64_t count, float* out);
    // Worker side: reads ahead into the window; false when it is full or the
    // end of a clip that does not loop is reached. Throws the DataError of a
    // file that fails, once.
    bool Fill();

    int Channels() const { return m_Source->layout.channels; }
    // Why the stream went silent; empty while it has not failed.
    std::string Failure();

private:
    AudioStreamReader(std::shared_ptr<const AudioStreamSource> source, bool inlineReads);
    // Reads up to `limit` frames at the end of the window; false when there
    // was nothing to do.
    bool FillSome(std::int64_t limit);
    // Reading side: decodes `frames` frames from (unwrapped) frame `from` into
    // m_Decoded; the fault, or empty.
    std::string ReadWav(std::int64_t from, std::int64_t frames);
    std::string ReadOgg(std::int64_t from, std::int64_t frames);

    std::shared_ptr<const AudioStreamSource> m_Source;
    const bool m_Inline;
    std::int64_t m_Length = 0;

    std::mutex m_Mutex;
    // Guarded by m_Mutex.
    std::vector<float> m_Window; // WINDOW_FRAMES frames, frame u at u mod WINDOW_FRAMES
    std::int64_t m_Start = 0;    // first frame held
    std::int64_t m_End = 0;      // one past the last frame held
    std::uint64_t m_Generation = 0;
    bool m_Loop = false;
    bool m_Failed = false;
    std::string m_Failure;
    bool m_FailureThrown = false;

    // The reading side only (worker, or the mixing side with inline reads).
    std::ifstream m_File;
    std::uint64_t m_ReadGeneration = ~std::uint64_t{0};
    std::int64_t m_Next = 0; // the next frame to read
    std::vector<std::uint8_t> m_Bytes;
    std::vector<float> m_Decoded;
    std::unique_ptr<OggVorbisStream> m_Ogg;
};

} // namespace engine
