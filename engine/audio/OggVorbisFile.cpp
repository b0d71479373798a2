/*
 * Decodes a whole Ogg Vorbis file held in memory into one clip of interleaved floats. Decode first
 * walks the raw pages itself, then lets libvorbisfile pull the same bytes through a forward-only
 * reader and collects the decoded blocks until the stream ends. Each check comes before the step
 * that relies on it, and a fault leaves through Fail as an exception, so no partial clip is
 * returned. The checksum and the error texts are public helpers that need no open file.
 */
#include "engine/audio/OggVorbisFile.h"

#include "engine/audio/SoundFileLimits.h"
#include "engine/core/Errors.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& name, const std::string& fault)
{
    throw DataError("Ogg Vorbis file '" + name + "': " + fault);
}

} // namespace

// Takes a long because ov_read_float reports its errors as one; the int codes of the open call
// widen to it.
std::string OggVorbisFile::DescribeError(long code)
{
    switch (code) {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "not Vorbis audio";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "broken Vorbis header";
    case OV_EFAULT:
        return "decoder fault";
    case OV_HOLE:
        return "damaged data (a gap in the stream)";
    case OV_EBADLINK:
        return "damaged data (a broken link in the stream)";
    case OV_EINVAL:
        return "damaged data";
    default:
        return "cannot be decoded (libvorbisfile error " + std::to_string(code) + ")";
    }
}

namespace {

// The bytes, read by libvorbisfile through its callbacks.
struct MemoryReader {
    // Borrowed from the caller's span, which must stay alive until decoding is done.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self)
    {
        auto& r = *static_cast<MemoryReader*>(self);
        // Guards the division by size below.
        if (size == 0) {
            return 0;
        }
        // Hands out whole items only, as fread does: with 10 bytes left, a size of 4 and a count
        // of 5, it copies 2 items and pos moves by 8. At the end of the data it returns 0, which
        // tells the library that the input is over.
        const std::size_t items = std::min(count, (r.size - r.pos) / size);
        std::memcpy(out, r.data + r.pos, items * size);
        r.pos += items * size;
        return items;
    }
};

// Puts the number together from little-endian bytes, whatever the host's byte order or the
// pointer's alignment: 01 02 00 00 gives 513.
std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Walks the pages from the start (27-byte header, segment table, body) and
// answers the fault of a stream that is cut off, has bytes between or after
// its pages, fails a page checksum, or is more than one logical stream; or
// nothing. It runs before
// libvorbisfile sees the bytes: the library would quietly stop at the last
// whole page, and it leaks on some broken second links of chained files,
// which the game has no use for.
std::string PageFault(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t HEADER = 27;
    constexpr std::uint8_t BEGIN_OF_STREAM = 0x02;
    constexpr std::uint8_t END_OF_STREAM = 0x04;
    std::size_t pos = 0;
    std::uint32_t serial = 0;
    bool ended = false;
    while (pos < bytes.size()) {
        const std::size_t left = bytes.size() - pos;
        // Version 0 and three known flags, or this is no page.
        if ((left >= 4 && std::memcmp(bytes.data() + pos, "OggS", 4) != 0) || (left >= 5 && bytes[pos + 4] != 0) ||
            (left >= 6 && (bytes[pos + 5] & ~0x07) != 0)) {
            return "damaged data (no Ogg page at offset " + std::to_string(pos) + ")";
        }
        // The order of the two tests matters: byte 26, the segment count, is read only once the
        // whole fixed header is known to be there.
        if (left < HEADER || left < HEADER + bytes[pos + 26]) {
            return "truncated (the last page is cut short)";
        }
        const std::uint8_t* page = bytes.data() + pos;
        const std::size_t segments = page[26];
        // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += page[HEADER + i];
        }
        // The check above ensures that left covers the header and the table, so this subtraction
        // cannot wrap.
        if (left - HEADER - segments < body) {
            return "truncated (the last page is cut short)";
        }
        // Runs before the serial and the stream flags are compared, so that a flipped bit in them
        // is reported as damage and not as a second stream.
        if (OggVorbisFile::PageChecksum({page, HEADER + segments + body}) != ReadU32(page + 22)) {
            return "damaged data (the page at offset " + std::to_string(pos) + " fails its checksum)";
        }
        const std::uint32_t pageSerial = ReadU32(page + 14);
        const bool first = pos == 0;
        if (first) {
            serial = pageSerial;
        }
        // Three cases share this answer: a page after the ending one, a page with another serial,
        // and a begin flag that is missing on the first page or set on a later one.
        if (ended || pageSerial != serial || ((page[5] & BEGIN_OF_STREAM) != 0) != first) {
            return "more than one logical stream (chained or multiplexed files are not supported)";
        }
        ended = (page[5] & END_OF_STREAM) != 0;
        pos += HEADER + segments + body;
    }
    if (!ended) {
        return "truncated (the stream ends before its last page)";
    }
    return {};
}

// Clears the decoder's contents without deleting the object, which lives on Decode's stack.
struct VorbisCloser {
    void operator()(OggVorbis_File* file) const { ov_clear(file); }
};

} // namespace

bool OggVorbisFile::LooksLikeOgg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::shared_ptr<const AudioClip> OggVorbisFile::Decode(std::span<const std::uint8_t> bytes, const std::string& name)
{
    // Comes before the page walk so that data of another format is named as such instead of as a
    // damaged page.
    if (!LooksLikeOgg(bytes)) {
        Fail(name, "not an Ogg stream");
    }
    if (const std::string fault = PageFault(bytes); !fault.empty()) {
        Fail(name, fault);
    }
    // Read as a stream, front to back: the whole clip is decoded anyway, and
    // without seeking the library never bisects the file for its links.
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    // The null seek callback makes the source unseekable for the library, and the null close
    // callback leaves the bytes to the caller.
    const ov_callbacks callbacks{&MemoryReader::Read, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    // On a failed open libvorbisfile frees what it made itself.
    if (const int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); opened < 0) {
        Fail(name, DescribeError(opened));
    }
    // Takes charge only after a successful open; from here each throw and the normal return clear
    // the decoder. It is declared after reader and file, so it is destroyed before them.
    const std::unique_ptr<OggVorbis_File, VorbisCloser> open(&file);
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr) {
        Fail(name, "no stream information");
    }
    const int channels = info->channels;
    const long rate = info->rate;
    if (channels != 1 && channels != 2) {
        Fail(name, std::to_string(channels) + " channels (1 or 2 are supported)");
    }
    // Tested while the rate is still a long, before the casts to int below.
    if (!SoundFileLimits::RateAccepted(rate)) {
        Fail(name, "sample rate " + std::to_string(rate) + " Hz (" + std::to_string(SoundFileLimits::MIN_SAMPLE_RATE) +
                       " to " + std::to_string(SoundFileLimits::MAX_SAMPLE_RATE) + " Hz are supported)");
    }
    const std::size_t maxFrames = SoundFileLimits::MaxFrames(static_cast<int>(rate));
    std::vector<float> samples;
    std::size_t frames = 0;
    int link = -1;
    for (;;) {
        float** pcm = nullptr;
        int readLink = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &readLink);
        if (got == 0) {
            break;
        }
        // A gap (OV_HOLE) also lands here: it fails the whole clip, although the library could go
        // on decoding after it.
        if (got < 0) {
            Fail(name, DescribeError(got));
        }
        if (readLink != link) {
            // A chained file may change its layout between links; a clip cannot.
            const vorbis_info* linkInfo = ov_info(&file, readLink);
            if (linkInfo == nullptr || linkInfo->channels != channels || linkInfo->rate != rate) {
                Fail(name, "the channels or the sample rate change within the stream");
            }
            link = readLink;
        }
        const auto count = static_cast<std::size_t>(got);
        // frames stays at or below maxFrames, so the subtraction cannot wrap. Testing before the
        // resize keeps an overlong file from growing the buffer past the limit.
        if (count > maxFrames - frames) {
            Fail(name, "longer than " + std::to_string(SoundFileLimits::MAX_SECONDS) + " s");
        }
        samples.resize((frames + count) * static_cast<std::size_t>(channels));
        // Taken afresh after the resize, which may have moved the buffer. The library delivers one
        // array per channel, so stereo frame i of this block goes to out[2i] and out[2i + 1].
        float* out = samples.data() + frames * static_cast<std::size_t>(channels);
        for (std::size_t i = 0; i < count; ++i) {
            for (int ch = 0; ch < channels; ++ch) {
                *out++ = SoundFileLimits::Sample(pcm[ch][i]);
            }
        }
        frames += count;
    }
    // Reached by a stream whose headers are good but which holds no samples.
    if (frames == 0) {
        Fail(name, "no audio could be decoded");
    }
    return AudioClip::Create(name, std::move(samples), channels, static_cast<int>(rate));
}

std::uint32_t OggVorbisFile::PageChecksum(std::span<const std::uint8_t> page)
{
    // Built once, on the first call. Entry i is what remains of byte i after its eight bits are
    // shifted out of the top of the register; for i = 1 the bit reaches the top after seven shifts
    // and the eighth leaves 0x04C11DB7.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = i >= 22 && i < 26 ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

} // namespace engine
