/*
 * Opens an Ogg Vorbis file on disk and decodes ranges of frames on request, so the clip need not
 * be held in memory whole. The constructor checks the first and last pages, opens libvorbisfile on
 * the same FILE and fixes the format and length in m_Info. Read seeks only when the wanted frame
 * is not m_Position, then decodes forward from there. Pages in the middle get no checksum walk at
 * opening, so damage there can surface as an exception from Read. Calls share the file and decoder
 * positions, so reads on one object must not overlap.
 */
#include "engine/audio/OggVorbisStream.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/SoundFileLimits.h"
#include "engine/core/Errors.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t PAGE_HEADER = 27;
// The largest page: its header, 255 lacing values and 255 segments of 255.
constexpr std::size_t MAX_PAGE = PAGE_HEADER + 255 + 255 * 255;
constexpr std::uint8_t BEGIN_OF_STREAM = 0x02;
constexpr std::uint8_t END_OF_STREAM = 0x04;

std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A failed seek counts as 0 bytes read, so callers catch it and a short read with one comparison
// against the size they asked for.
std::size_t ReadAt(std::FILE* file, long long offset, std::uint8_t* out, std::size_t size)
{
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        return 0;
    }
    return std::fread(out, 1, size, file);
}

// True when `page` starts a page that fills exactly the `left` bytes to the
// end of the file and passes its checksum.
bool IsWholeLastPage(const std::uint8_t* page, std::size_t left)
{
    // The length test comes first because the other tests, and the segment count below, read
    // inside the header.
    if (left < PAGE_HEADER || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
        return false;
    }
    const std::size_t segments = page[26];
    if (left < PAGE_HEADER + segments) {
        return false;
    }
    std::size_t size = PAGE_HEADER + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        size += page[PAGE_HEADER + i];
    }
    // The cheap size test runs first, so the checksum is computed only for a candidate that ends
    // exactly at the end of the file. The checksum then weeds out an "OggS" that merely occurs
    // inside a page's body.
    return size == left && OggVorbisFile::PageChecksum({page, size}) == ReadU32(page + 22);
}

// The fault of a file that does not start with a stream's first page or does
// not end with that stream's last page, whole; or nothing. libvorbisfile
// would take a cut-off file for a shorter one.
std::string EndsFault(std::FILE* file, long long size)
{
    std::uint8_t head[PAGE_HEADER];
    if (size < static_cast<long long>(PAGE_HEADER) || ReadAt(file, 0, head, PAGE_HEADER) != PAGE_HEADER ||
        !OggVorbisFile::LooksLikeOgg({head, PAGE_HEADER})) {
        return "not an Ogg stream";
    }
    // Version 0 and three known flags, or this is no page.
    if (head[4] != 0 || (head[5] & ~0x07) != 0) {
        return "damaged data (no Ogg page at offset 0)";
    }
    if ((head[5] & BEGIN_OF_STREAM) == 0) {
        return "damaged data (the first page does not begin a stream)";
    }
    // A page takes at most 27 + 255 + 65025 = 65307 bytes, so a whole last page must start within
    // this tail. A shorter file is read completely.
    const auto tailSize = static_cast<std::size_t>(std::min<long long>(size, static_cast<long long>(MAX_PAGE)));
    std::vector<std::uint8_t> tail(tailSize);
    if (ReadAt(file, size - static_cast<long long>(tailSize), tail.data(), tailSize) != tailSize) {
        return "read error";
    }
    // Tries start offsets from the latest that leaves room for a header down to 0: a tail of 100
    // bytes begins at 73. The test looks at the value before the decrement, so the unsigned
    // counter ends cleanly after offset 0. The size check at the top ensures that tailSize is at
    // least PAGE_HEADER.
    for (std::size_t at = tailSize - PAGE_HEADER + 1; at-- > 0;) {
        if (IsWholeLastPage(tail.data() + at, tailSize - at)) {
            const std::uint8_t* page = tail.data() + at;
            if ((page[5] & END_OF_STREAM) == 0) {
                return "truncated (the stream ends before its last page)";
            }
            // Compares the serials of the first and last pages, which refuses a chain ending in
            // another stream before the library opens it.
            if (ReadU32(page + 14) != ReadU32(head + 14)) {
                return "more than one logical stream (chained or multiplexed files are not supported)";
            }
            return {};
        }
    }
    return "truncated (the last page is cut short)";
}

std::size_t ReadFile(void* out, std::size_t size, std::size_t count, void* file)
{
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}

int SeekFile(void* file, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), whence);
}

// The library's callback type returns a long, hence the cast from ftello's off_t.
long TellFile(void* file)
{
    return static_cast<long>(ftello(static_cast<std::FILE*>(file)));
}

} // namespace

struct OggVorbisStream::Decoder {
    OggVorbis_File vorbis;
};

OggVorbisStream::OggVorbisStream(const std::string& path) : m_Path(path)
{
    // The destructor does not run when a constructor throws, so the file has to be closed here by
    // hand.
    const auto fail = [this](const std::string& fault) {
        if (m_File != nullptr) {
            std::fclose(m_File);
            m_File = nullptr;
        }
        throw DataError("Ogg Vorbis file '" + m_Path + "': " + fault);
    };
    m_File = std::fopen(path.c_str(), "rb");
    if (m_File == nullptr) {
        fail("cannot be opened");
    }
    if (fseeko(m_File, 0, SEEK_END) != 0) {
        fail("read error");
    }
    const long long size = ftello(m_File);
    if (const std::string fault = EndsFault(m_File, size); !fault.empty()) {
        fail(fault);
    }
    if (fseeko(m_File, 0, SEEK_SET) != 0) {
        fail("read error");
    }
    auto decoder = std::make_unique<Decoder>();
    // The seek and tell callbacks make the source seekable, which ov_pcm_total and ov_pcm_seek
    // need. With a null close callback the FILE stays ours to close.
    const ov_callbacks callbacks{&ReadFile, &SeekFile, nullptr, &TellFile};
    // On a failed open libvorbisfile frees what it made itself.
    if (const int opened = ov_open_callbacks(m_File, &decoder->vorbis, nullptr, 0, callbacks); opened < 0) {
        fail(OggVorbisFile::DescribeError(opened));
    }
    m_Decoder = std::move(decoder);
    // Once the open has succeeded a fault must release the decoder too, and before fail closes the
    // file it reads from.
    const auto failOpen = [&](const std::string& fault) {
        ov_clear(&m_Decoder->vorbis);
        m_Decoder.reset();
        fail(fault);
    };
    const vorbis_info* info = ov_info(&m_Decoder->vorbis, -1);
    if (ov_streams(&m_Decoder->vorbis) != 1 || info == nullptr) {
        failOpen("more than one logical stream (chained or multiplexed files are not supported)");
    }
    // The message is built before failOpen runs, while info still points into a live decoder.
    if (info->channels != 1 && info->channels != 2) {
        failOpen(std::to_string(info->channels) + " channels (1 or 2 are supported)");
    }
    if (!SoundFileLimits::RateAccepted(info->rate)) {
        failOpen("sample rate " + std::to_string(info->rate) + " Hz (" +
                 std::to_string(SoundFileLimits::MIN_SAMPLE_RATE) + " to " +
                 std::to_string(SoundFileLimits::MAX_SAMPLE_RATE) + " Hz are supported)");
    }
    const ogg_int64_t frames = ov_pcm_total(&m_Decoder->vorbis, -1);
    // The library reports a failure as a negative total, so this covers an error as well as an
    // empty stream, and it makes the unsigned cast below valid.
    if (frames <= 0) {
        failOpen("no audio");
    }
    if (static_cast<std::uint64_t>(frames) > SoundFileLimits::MaxFrames(static_cast<int>(info->rate))) {
        failOpen("longer than " + std::to_string(SoundFileLimits::MAX_SECONDS) + " s");
    }
    m_Info = {info->channels, static_cast<int>(info->rate), static_cast<std::size_t>(frames)};
}

// Clears the decoder before closing the file underneath it.
OggVorbisStream::~OggVorbisStream()
{
    if (m_Decoder) {
        ov_clear(&m_Decoder->vorbis);
    }
    if (m_File != nullptr) {
        std::fclose(m_File);
    }
}

// Runs all the checks of a real opening on a temporary, which closes the file again before the
// caller gets the result.
OggVorbisStreamInfo OggVorbisStream::Probe(const std::string& path)
{
    return OggVorbisStream(path).Info();
}

// Fills out with count interleaved frames, so it needs room for count times the channel number of
// floats. If a read throws halfway, the frames decoded so far have already been written there.
void OggVorbisStream::Read(std::int64_t frame, std::int64_t count, float* out)
{
    const auto fail = [this](const std::string& fault) {
        // Wherever the decoder stopped, the next read seeks afresh.
        m_Position = -1;
        throw DataError("Ogg Vorbis file '" + m_Path + "': " + fault);
    };
    const auto length = static_cast<std::int64_t>(m_Info.frames);
    // With 1000 frames and a count of 100, frame 900 is the last start accepted. A count of 0
    // passes and decodes nothing.
    if (frame < 0 || count < 0 || frame > length - count) {
        fail("frames " + std::to_string(frame) + " to " + std::to_string(frame + count) + " lie outside the clip");
    }
    // Back-to-back reads skip the seek: after frames 0 to 4095, a read at 4096 goes straight on
    // decoding.
    if (frame != m_Position) {
        if (const int sought = ov_pcm_seek(&m_Decoder->vorbis, frame); sought != 0) {
            fail(OggVorbisFile::DescribeError(sought));
        }
        m_Position = frame;
    }
    const auto channels = static_cast<std::size_t>(m_Info.channels);
    // ov_read_float may return fewer frames than asked for, so the loop runs until count is
    // reached.
    for (std::int64_t done = 0; done < count;) {
        float** pcm = nullptr;
        int link = 0;
        const int want = static_cast<int>(std::min<std::int64_t>(count - done, 4096));
        const long got = ov_read_float(&m_Decoder->vorbis, &pcm, want, &link);
        // The range was checked against the length found at opening, so an end of stream here
        // means the data holds less than that total.
        if (got == 0) {
            fail("truncated (the stream ends at frame " + std::to_string(m_Position) + " of " + std::to_string(length) +
                 ")");
        }
        if (got < 0) {
            fail(OggVorbisFile::DescribeError(got));
        }
        float* to = out + static_cast<std::size_t>(done) * channels;
        for (long i = 0; i < got; ++i) {
            for (std::size_t ch = 0; ch < channels; ++ch) {
                *to++ = SoundFileLimits::Sample(pcm[ch][i]);
            }
        }
        done += got;
        // Moves with each block, so the position matches the decoder for the next read and for the
        // frame named in the truncation message.
        m_Position += got;
    }
}

} // namespace engine
