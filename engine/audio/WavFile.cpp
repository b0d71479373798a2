/*
 * Turns RIFF WAVE bytes into float samples in two steps: ReadLayout walks the chunks and checks
 * the fields that the sample code relies on, then DecodeSamples converts the values without
 * checking again. Decode joins the two for a file held in memory, and Load reads a file from disk
 * for it. A caller with only a file's head can call ReadLayout itself and pass DecodeSamples
 * pieces read from dataOffset onwards. Writing is handed to a WavWriter.
 */
#include "engine/audio/WavFile.h"

#include "engine/audio/SoundFileLimits.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// WAV fields are little-endian; building them from bytes works at any alignment and on any host:
// 34 12 gives 0x1234.
std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

[[noreturn]] void Fail(const std::string& name, const std::string& fault)
{
    throw DataError("WAV file '" + name + "': " + fault);
}

// Relies on ReadLayout having admitted the format and bits: a float that is not 32 bits wide is
// read as 8 bytes, and the default case takes PCM as 32 bits.
float DecodeSample(const std::uint8_t* p, std::uint16_t format, int bits)
{
    if (format == FORMAT_FLOAT) {
        if (bits == 32) {
            float f;
            // Copied rather than cast, since a sample may lie at an address not aligned for a
            // float.
            std::memcpy(&f, p, 4);
            return SoundFileLimits::Sample(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        // Bounded while still a double: one beyond float's range would
        // overflow the conversion.
        if (!std::isfinite(d)) {
            return 0.0f;
        }
        const double bound = SoundFileLimits::MAX_SAMPLE;
        return static_cast<float>(std::clamp(d, -bound, bound));
    }
    switch (bits) {
    case 8:
        // 8-bit PCM is unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that the shift back down by 8 extends the
        // sign: 00 00 80 becomes 0x80000000, then -8388608, which is -1.
        std::int32_t v =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                      static_cast<std::uint32_t>(p[2]) << 24) >>
            8;
        return static_cast<float>(v) / 8388608.0f;
    }
    default:
        // A double holds all 32 bits exactly, so only the final conversion to float rounds.
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
    }
}

} // namespace

bool WavFile::LooksLikeWav(std::span<const std::uint8_t> bytes)
{
    // The length test comes first because the comparisons read 12 bytes. The RIFF size in bytes 4
    // to 7 is not looked at.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// Needs fileSize to be at least head.size(), or the room left for a data chunk would wrap around.
WavLayout WavFile::ReadLayout(std::span<const std::uint8_t> head, std::size_t fileSize, const std::string& name)
{
    if (!LooksLikeWav(head)) {
        Fail(name, "not a RIFF WAVE file");
    }
    const std::size_t size = head.size();
    const std::uint8_t* data = head.data();
    // A whole file in memory is walked to its end; a file's head stops at the
    // first data chunk, whose samples it need not hold.
    const bool whole = fileSize == size;

    bool haveFormat = false;
    bool haveData = false;
    WavLayout layout;
    std::size_t pcmBytes = 0;
    // Read whole: a rate beyond INT_MAX must not wrap into an accepted one.
    std::uint32_t rate = 0;

    std::size_t pos = 12;
    // Fewer than 8 bytes left over cannot hold a chunk header and are ignored. A last odd chunk
    // without its pad byte puts pos one past the end, which also just ends the loop.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        const std::uint32_t chunkSize = U32(chunk + 4);
        const std::size_t body = pos + 8;
        const bool isData = std::memcmp(chunk, "data", 4) == 0;
        // Comparing with the room left avoids overflowing body + chunkSize, and body never exceeds
        // size here. With a 100-byte head of a 1000-byte file and body at 44, a data chunk may
        // claim 956 bytes but another chunk only 56.
        if (chunkSize > (isData ? fileSize : size) - body) {
            Fail(name,
                 "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end of the file");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) {
                Fail(name, "format chunk too short");
            }
            const std::uint8_t* f = data + body;
            layout.format = U16(f);
            layout.channels = U16(f + 2);
            rate = U32(f + 4);
            layout.blockAlign = U16(f + 12);
            layout.bits = U16(f + 14);
            // The real format sits in the extension, so the layout takes it from there and the
            // later checks see plain PCM or float.
            if (layout.format == FORMAT_EXTENSIBLE) {
                if (chunkSize < 40) {
                    Fail(name, "extensible format chunk too short");
                }
                layout.format = U16(f + 24); // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (isData) {
            layout.dataOffset = body;
            pcmBytes = chunkSize;
            haveData = true;
            if (!whole) {
                break;
            }
        }
        // Chunks are padded to an even size.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!haveFormat) {
        Fail(name, "no format chunk");
    }
    if (!haveData) {
        Fail(name, "no data chunk");
    }
    const std::uint16_t format = layout.format;
    const int bits = layout.bits;
    if (format != FORMAT_PCM && format != FORMAT_FLOAT) {
        Fail(name, "unsupported sample format " + std::to_string(format) + " (PCM or IEEE float expected)");
    }
    const bool bitsOk =
        format == FORMAT_PCM ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
    if (!bitsOk) {
        Fail(name, "unsupported sample size of " + std::to_string(bits) + " bits");
    }
    if (layout.channels != 1 && layout.channels != 2) {
        Fail(name, std::to_string(layout.channels) + " channels (1 or 2 are supported)");
    }
    if (!SoundFileLimits::RateAccepted(rate)) {
        Fail(name, "sample rate " + std::to_string(rate) + " Hz (" + std::to_string(SoundFileLimits::MIN_SAMPLE_RATE) +
                       " to " + std::to_string(SoundFileLimits::MAX_SAMPLE_RATE) + " Hz are supported)");
    }
    layout.sampleRate = static_cast<int>(rate);
    const int bytesPerSample = bits / 8;
    // This also rules out a block align of zero, which the division below depends on. 16-bit
    // stereo must give 2 * 2 = 4.
    if (layout.blockAlign != bytesPerSample * layout.channels) {
        Fail(name, "block align " + std::to_string(layout.blockAlign) + " does not match the sample layout");
    }
    // Rounds down, so a partial frame at the end is dropped: 10 bytes at 4 per frame make 2
    // frames.
    layout.frames = pcmBytes / static_cast<std::size_t>(layout.blockAlign);
    if (layout.frames > SoundFileLimits::MaxFrames(layout.sampleRate)) {
        Fail(name, std::to_string(layout.frames / static_cast<std::size_t>(layout.sampleRate)) + " s long (at most " +
                       std::to_string(SoundFileLimits::MAX_SECONDS) + " s)");
    }
    return layout;
}

// `samples` counts single values, not frames, so stereo needs twice its frame count in `out`.
void WavFile::DecodeSamples(const std::uint8_t* pcm, std::size_t samples, const WavLayout& layout, float* out)
{
    const auto bytesPerSample = static_cast<std::size_t>(layout.bits / 8);
    for (std::size_t i = 0; i < samples; ++i) {
        out[i] = DecodeSample(pcm + i * bytesPerSample, layout.format, layout.bits);
    }
}

std::shared_ptr<const AudioClip> WavFile::Decode(std::span<const std::uint8_t> bytes, const std::string& name)
{
    // Passing the full size as fileSize makes ReadLayout demand that the data chunk lies wholly in
    // `bytes`, so the decoding below stays inside it. It also bounds the allocation by the length
    // limit.
    const WavLayout layout = ReadLayout(bytes, bytes.size(), name);
    std::vector<float> samples(layout.frames * static_cast<std::size_t>(layout.channels));
    DecodeSamples(bytes.data() + layout.dataOffset, samples.size(), layout, samples.data());
    return AudioClip::Create(name, std::move(samples), layout.channels, layout.sampleRate);
}

std::shared_ptr<const AudioClip> WavFile::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DataError("WAV file '" + path + "': cannot be opened");
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, path);
}

void WavFile::Write(const std::string& path, const AudioClip& clip, EWavSampleFormat format)
{
    WavWriter writer;
    writer.Open(path, clip.Channels(), clip.Frequency(), format);
    writer.Append(clip.Data().data(), static_cast<std::size_t>(clip.Samples()));
    // Append only records a failed write. Closing here throws it to the caller, whereas the
    // destructor would merely log it.
    writer.Close();
}

} // namespace engine
