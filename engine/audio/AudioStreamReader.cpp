/*
 * Streams WAV and Ogg Vorbis clips from disk through a ring of decoded float frames, so that a
 * worker-fed mixing side copies samples without waiting on the file. Open hands a new reader to
 * one shared worker, which calls Fill until the ring is full; an inline reader fills its own ring
 * inside Read. FillSome notes the window's state under the lock, decodes with the lock released,
 * and stores the result if nobody moved the window meanwhile. Restart and a Read outside the
 * window move it and raise m_Generation, which marks a read under way as stale.
 */
#include "engine/audio/AudioStreamReader.h"

#include "engine/audio/OggVorbisStream.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerThread.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace engine {

namespace {

// Frames read from the file at one go.
constexpr std::int64_t CHUNK_FRAMES = 8192;

// The one thread that keeps every worker-fed reader's window full. It wakes
// when a reader restarts and otherwise looks every few milliseconds, far
// oftener than a device block drains a window. Holds readers weakly; lives
// until the program ends.
class StreamWorker {
public:
    static StreamWorker& Instance()
    {
        static StreamWorker worker;
        return worker;
    }

    // Main thread.
    void Add(const std::shared_ptr<AudioStreamReader>& reader)
    {
        ReportFailures();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Readers.push_back(reader);
        }
        Wake();
    }

    // Any thread, the device callback too: takes one short lock, never
    // allocates.
    void Wake() { m_Worker.Poke(); }

private:
    StreamWorker() : m_Worker(std::chrono::milliseconds(5), [this] { FillAll(); }) {}

    void FillAll()
    {
        // Strong copies let the file reads below run without m_Mutex, so Add does not wait on the
        // disk, and keep a reader alive while it is filled.
        std::vector<std::shared_ptr<AudioStreamReader>> readers;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            std::erase_if(m_Readers, [](const auto& weak) { return weak.expired(); });
            for (const auto& weak : m_Readers) {
                if (auto reader = weak.lock()) {
                    readers.push_back(std::move(reader));
                }
            }
        }
        for (const auto& reader : readers) {
            // An empty window takes eight calls, 65536 / 8192. A throw leaves the loop and ends
            // this pass; the failed reader answers false from then on.
            while (reader->Fill()) {
            }
        }
    }

    // Logging is the main thread's: what escaped a fill is logged at the
    // next stream opened.
    void ReportFailures()
    {
        for (const std::exception_ptr& failure : m_Worker.TakeFailures()) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Log::Exception(e.what(), "audio stream worker");
            } catch (...) {
                Log::Exception("unknown exception", "audio stream worker");
            }
        }
    }

    std::mutex m_Mutex;
    std::vector<std::weak_ptr<AudioStreamReader>> m_Readers; // guarded by m_Mutex
    // Last: made after what its idle job touches, stopped and joined first.
    WorkerThread m_Worker;
};

} // namespace

std::shared_ptr<AudioStreamReader> AudioStreamReader::Open(std::shared_ptr<const AudioStreamSource> source,
                                                           bool inlineReads)
{
    if (!source) {
        throw ArgumentOutOfRangeError("audio stream: no source");
    }
    std::shared_ptr<AudioStreamReader> reader(new AudioStreamReader(std::move(source), inlineReads));
    // The worker may start at once: a new reader's window is empty at frame 0, so reading ahead
    // begins there before any Restart.
    if (!inlineReads) {
        StreamWorker::Instance().Add(reader);
    }
    return reader;
}

// m_Source is declared first, so the initialisers after it can use it once the argument is moved.
// A stereo window is 65536 * 2 = 131072 floats.
AudioStreamReader::AudioStreamReader(std::shared_ptr<const AudioStreamSource> source, bool inlineReads)
    : m_Source(std::move(source)), m_Inline(inlineReads), m_Length(static_cast<std::int64_t>(m_Source->layout.frames)),
      m_Window(static_cast<std::size_t>(WINDOW_FRAMES) * static_cast<std::size_t>(m_Source->layout.channels)),
      m_File(m_Source->path, std::ios::binary)
{
    if (!m_File) {
        throw DataError("audio file '" + m_Source->path + "': cannot be opened for streaming");
    }
}

// Defined here because the header only forward-declares OggVorbisStream, and unique_ptr needs the
// full type to delete it.
AudioStreamReader::~AudioStreamReader() = default;

std::string AudioStreamReader::Failure()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Failure;
}

void AudioStreamReader::Restart(std::int64_t frame, bool loop)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Equal ends mean an empty window that still has a place. The generation goes up even if
        // that place equals the old m_End, since a read under way may have used the old loop flag.
        m_Start = m_End = std::max<std::int64_t>(frame, 0);
        m_Loop = loop;
        ++m_Generation;
    }
    if (!m_Inline) {
        StreamWorker::Instance().Wake();
    }
}

bool AudioStreamReader::Read(std::int64_t first, std::int64_t count, float* out)
{
    // At most 57344 frames, so a request fits the window with a chunk to spare; more than the
    // window holds could never be met.
    if (count <= 0 || count > WINDOW_FRAMES - CHUNK_FRAMES) {
        return false;
    }
    const std::int64_t last = first + count;
    bool jumped = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // `first` equal to m_End is still in place: with the window at [1000, 9192), a request at
        // 9192 empties it and reading simply goes on, while 9193 starts a new generation.
        if (first < m_Start || first > m_End) {
            // Not where the window is: read on from there.
            m_Start = m_End = std::max<std::int64_t>(first, 0);
            ++m_Generation;
            jumped = true;
        } else {
            m_Start = first; // the frames before it are done with
        }
    }
    if (jumped && !m_Inline) {
        StreamWorker::Instance().Wake();
        return false;
    }
    if (m_Inline) {
        // The check locks in its own scope because FillSome takes the same non-recursive mutex.
        // FillSome answers false at the end of a clip that does not loop, which ends the wait.
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_End >= last || m_Failed) {
                    break;
                }
            }
            if (!FillSome(CHUNK_FRAMES)) {
                break;
            }
        }
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (last > m_End) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(m_Source->layout.channels);
    // The ring may split the copy: 1000 frames from 65000 are 536 up to the ring's end, then 464
    // from its beginning.
    for (std::int64_t u = first; u < last;) {
        const std::int64_t at = u % WINDOW_FRAMES;
        const std::int64_t run = std::min(last - u, WINDOW_FRAMES - at);
        std::memcpy(out + static_cast<std::size_t>(u - first) * channels,
                    m_Window.data() + static_cast<std::size_t>(at) * channels,
                    static_cast<std::size_t>(run) * channels * sizeof(float));
        u += run;
    }
    return true;
}

bool AudioStreamReader::Fill()
{
    const bool more = FillSome(CHUNK_FRAMES);
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Failed && !m_FailureThrown) {
            m_FailureThrown = true;
            failure = m_Failure;
        }
    }
    if (!failure.empty()) {
        throw DataError(failure);
    }
    return more;
}

bool AudioStreamReader::FillSome(std::int64_t limit)
{
    std::uint64_t generation = 0;
    std::int64_t from = 0;
    std::int64_t room = 0;
    bool loop = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Failed) {
            return false;
        }
        generation = m_Generation;
        from = m_End;
        room = WINDOW_FRAMES - (m_End - m_Start);
        loop = m_Loop;
    }
    // After a restart the old reading place means nothing. m_ReadGeneration starts at the highest
    // value and m_Generation at 0, so the first call comes through here as well.
    if (generation != m_ReadGeneration) {
        m_ReadGeneration = generation;
        m_Next = from;
    }
    if (from != m_Next) {
        return false;
    }
    // A clip that does not loop ends at its length; a looping one reads on
    // round its start.
    std::int64_t frames = std::min({room, limit, CHUNK_FRAMES});
    if (!loop) {
        frames = std::min(frames, m_Length - from);
    }
    // A zero length must stop here, as the read methods take frames modulo m_Length.
    if (frames <= 0 || m_Length <= 0) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(m_Source->layout.channels);
    m_Decoded.resize(static_cast<std::size_t>(frames) * channels);
    const std::string failure =
        m_Source->format == EAudioStreamFormat::OggVorbis ? ReadOgg(from, frames) : ReadWav(from, frames);
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!failure.empty()) {
        // Logging is the main thread's; a failed stream just goes silent.
        m_Failed = true;
        m_Failure = failure;
        return false;
    }
    if (m_Generation != generation || m_End != from) {
        return true; // restarted meanwhile: this read is dropped, the next one starts afresh
    }
    for (std::int64_t u = from; u < from + frames;) {
        const std::int64_t at = u % WINDOW_FRAMES;
        const std::int64_t run = std::min(from + frames - u, WINDOW_FRAMES - at);
        std::memcpy(m_Window.data() + static_cast<std::size_t>(at) * channels,
                    m_Decoded.data() + static_cast<std::size_t>(u - from) * channels,
                    static_cast<std::size_t>(run) * channels * sizeof(float));
        u += run;
    }
    m_End = from + frames;
    m_Next = m_End;
    return true;
}

std::string AudioStreamReader::ReadWav(std::int64_t from, std::int64_t frames)
{
    const WavLayout& layout = m_Source->layout;
    const auto channels = static_cast<std::size_t>(layout.channels);
    const auto block = static_cast<std::size_t>(layout.blockAlign);
    // One run per pass of the clip: 8192 frames from 8192 in a looping clip of 10000 are 1808 to
    // its end, then 6384 from frame 0.
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t clipFrame = (from + done) % m_Length;
        const std::int64_t run = std::min(frames - done, m_Length - clipFrame);
        m_Bytes.resize(static_cast<std::size_t>(run) * block);
        m_File.clear();
        m_File.seekg(static_cast<std::streamoff>(layout.dataOffset + static_cast<std::size_t>(clipFrame) * block));
        if (!m_File.read(reinterpret_cast<char*>(m_Bytes.data()), static_cast<std::streamsize>(m_Bytes.size()))) {
            return "audio file '" + m_Source->path + "': truncated (cut short while it was streamed)";
        }
        WavFile::DecodeSamples(m_Bytes.data(), static_cast<std::size_t>(run) * channels, layout,
                               m_Decoded.data() + static_cast<std::size_t>(done) * channels);
        done += run;
    }
    return {};
}

std::string AudioStreamReader::ReadOgg(std::int64_t from, std::int64_t frames)
{
    const auto channels = static_cast<std::size_t>(m_Source->layout.channels);
    try {
        if (!m_Ogg) {
            auto ogg = std::make_unique<OggVorbisStream>(m_Source->path);
            const OggVorbisStreamInfo& info = ogg->Info();
            // The decoder opens the path anew, and m_Decoded and the wrap below are sized by the
            // stored layout, so a file that no longer matches is refused before it is kept.
            if (info.channels != m_Source->layout.channels || info.sampleRate != m_Source->layout.sampleRate ||
                static_cast<std::int64_t>(info.frames) != m_Length) {
                return "Ogg Vorbis file '" + m_Source->path + "': changed since it was loaded";
            }
            m_Ogg = std::move(ogg);
        }
        for (std::int64_t done = 0; done < frames;) {
            const std::int64_t clipFrame = (from + done) % m_Length;
            const std::int64_t run = std::min(frames - done, m_Length - clipFrame);
            m_Ogg->Read(clipFrame, run, m_Decoded.data() + static_cast<std::size_t>(done) * channels);
            done += run;
        }
    } catch (const DataError& e) {
        // Turned into text so FillSome records it like a WAV failure; other exception types pass
        // on to the caller.
        return e.what();
    }
    return {};
}

} // namespace engine
