/*
 * Checks how sound files are read and written, mostly with WAV images built byte by byte in memory
 * so that a single header field can be wrong at a time. MakeWav puts an image together from Put16,
 * Put32 and Tag, and the tests hand it to the WAV decoder directly or through the clip loader.
 * Other tests go through files in a temporary folder or use the audio fixtures, Ogg Vorbis ones
 * among them. The failure tests share one pattern: a load that succeeds is a failure, and the
 * DataError must name the file or the fault.
 */
#include "engine/audio/WavFile.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioTestSignals.h"
#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/SoundFileLimits.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Errors.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace rs::test::audio;
using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, low byte first as WAV files store numbers: 44100 is 0xAC44 and becomes
// 44 AC. Higher bits are dropped by the cast.
void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so the four bytes are little-endian as well.
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Tag(Bytes& b, const char* t)
{
    // Byte by byte: GCC 12 misreads a four-byte range insert here as an overflow.
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(t[i]));
    }
}

// A WAV file with the given format fields and raw data bytes.
Bytes MakeWav(std::uint16_t format, int channels, int rate, int bits, const Bytes& data, int blockAlign = -1)
{
    // Left out, the frame size follows from the layout: 2 channels of 16 bits give 4 bytes. The
    // division rounds down, so 12-bit mono would give 1; the cases with odd widths pass their own
    // value.
    if (blockAlign < 0) {
        blockAlign = channels * bits / 8;
    }
    Bytes b;
    Tag(b, "RIFF");
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk
    // with its header, 8 for the data chunk's header, then the data. With 100 data bytes it is
    // 136, and the whole file is 144 bytes long, the samples starting at offset 44.
    Put32(b, static_cast<std::uint32_t>(4 + 24 + 8 + data.size()));
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, static_cast<std::uint32_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(blockAlign));
    Put16(b, static_cast<std::uint32_t>(blockAlign));
    Put16(b, static_cast<std::uint32_t>(bits));
    Tag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(WavFileTest, WriteThenReadKeepsTheSamples)
{
    rs::test::TempDir dir;
    const auto clip = Sine(440.0f, 0.25, 44100, 0.8f, 2);
    struct Case {
        engine::EWavSampleFormat format;
        float tolerance;
    };
    // Float samples must come back bit for bit; 16-bit ones may be off by one and a half steps of
    // 1/32767, which leaves room for rounding and for a slightly different scale on the way back.
    for (const Case c :
         {Case{engine::EWavSampleFormat::Float32, 0.0f}, Case{engine::EWavSampleFormat::Pcm16, 1.5f / 32767.0f}}) {
        const std::string path = dir.Path() + "/roundtrip.wav";
        engine::WavFile::Write(path, *clip, c.format);
        const auto back = engine::WavFile::Load(path);
        ASSERT_EQ(back->Channels(), 2);
        ASSERT_EQ(back->Frequency(), 44100);
        ASSERT_EQ(back->Samples(), clip->Samples());
        float worst = 0.0f;
        for (std::size_t i = 0; i < clip->Data().size(); ++i) {
            worst = std::max(worst, std::fabs(back->Data()[i] - clip->Data()[i]));
        }
        EXPECT_LE(worst, c.tolerance) << static_cast<int>(c.format);
    }
}

TEST(WavFileTest, DecodesEverySupportedSampleLayout)
{
    // Two frames: full-scale negative, then half-scale positive (mono).
    struct Case {
        const char* name;
        std::uint16_t format;
        int bits;
        Bytes data;
        float first, second;
    };
    Bytes float32(8), float64(16);
    const float f32[2] = {-1.0f, 0.5f};
    const double f64[2] = {-1.0, 0.5};
    // The floats are copied in the host's byte order, which matches the file's only on a
    // little-endian machine.
    std::memcpy(float32.data(), f32, 8);
    std::memcpy(float64.data(), f64, 16);
    // The 8-bit samples are unsigned around 128, so 0x00 is -1 and 0xC0 (192) is (192 - 128) / 128
    // = 0.5. The wider integers are signed and little-endian: 00 80 is -32768, or -1, and 00 40 is
    // 16384, or 0.5.
    const Case cases[] = {
        {"8-bit", 1, 8, {0x00, 0xC0}, -1.0f, 0.5f},
        {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
        {"24-bit", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"32-bit", 1, 32, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"float32", 3, 32, float32, -1.0f, 0.5f},
        {"float64", 3, 64, float64, -1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        const auto clip = engine::WavFile::Decode(MakeWav(c.format, 1, 22050, c.bits, c.data), c.name);
        ASSERT_EQ(clip->Samples(), 2) << c.name;
        EXPECT_EQ(clip->Channels(), 1) << c.name;
        EXPECT_EQ(clip->Frequency(), 22050) << c.name;
        EXPECT_FLOAT_EQ(clip->Data()[0], c.first) << c.name;
        EXPECT_FLOAT_EQ(clip->Data()[1], c.second) << c.name;
    }
}

TEST(WavFileTest, NonFiniteAndHugeFloatSamplesAreSilencedOrHeld)
{
    // NaN and infinities become silence; a finite value beyond the headroom is
    // held at it, in both float widths (a double beyond float's range too).
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // The 1.5 is above full scale but within the headroom, so it must pass unclipped.
    const float f32[5] = {nan, inf, -inf, 1e30f, 1.5f};
    const double f64[5] = {std::nan(""), 1e300, -1e300, -INFINITY, -2.0};
    const float expect32[5] = {0.0f, 0.0f, 0.0f, engine::SoundFileLimits::MAX_SAMPLE, 1.5f};
    // 1e300 is finite as a double but beyond float's range, so it is held at the limit while
    // -INFINITY becomes silence. Narrowing to float before the check would make the two look
    // alike.
    const float expect64[5] = {0.0f, engine::SoundFileLimits::MAX_SAMPLE, -engine::SoundFileLimits::MAX_SAMPLE, 0.0f,
                               -2.0f};
    Bytes data32(sizeof f32), data64(sizeof f64);
    std::memcpy(data32.data(), f32, sizeof f32);
    std::memcpy(data64.data(), f64, sizeof f64);
    const auto clip32 = engine::WavFile::Decode(MakeWav(3, 1, 22050, 32, data32), "float32");
    const auto clip64 = engine::WavFile::Decode(MakeWav(3, 1, 22050, 64, data64), "float64");
    ASSERT_EQ(clip32->Samples(), 5);
    ASSERT_EQ(clip64->Samples(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(clip32->Data()[i], expect32[i]) << "float32 sample " << i;
        EXPECT_EQ(clip64->Data()[i], expect64[i]) << "float64 sample " << i;
    }
}

TEST(WavFileTest, BrokenFilesAreDataErrorsNamingTheFile)
{
    // 144 bytes: a 44-byte header and 100 bytes of silence. The damaged copies below are cut or
    // patched at offsets in this layout.
    const Bytes good = MakeWav(1, 1, 44100, 16, Bytes(100, 0));
    // Keeps 16 of the 100 data bytes that the header still announces.
    Bytes truncated(good.begin(), good.begin() + 60);
    // 36 bytes are the RIFF header (12) and the format chunk (24), so the file ends where the data
    // chunk would begin.
    Bytes noData(good.begin(), good.begin() + 36);
    // Corrects the RIFF size to 4 + 24 so that the absent data chunk is the only fault. The old
    // size, 136, fits in one byte, so patching the lowest byte is enough.
    noData[4] = 28;
    Bytes noFormat = good;
    // Offset 12 holds the format chunk's name. Its size stays right, so a reader can step over the
    // unknown chunk and reach the data without having seen a format.
    std::memcpy(noFormat.data() + 12, "junk", 4);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not-riff", Bytes(64, 0x41)},
        {"riff-header-only", Bytes(good.begin(), good.begin() + 12)},
        {"data-past-end", truncated},
        {"no-data-chunk", noData},
        {"no-format-chunk", noFormat},
        {"three-channels", MakeWav(1, 3, 44100, 16, Bytes(12, 0))},
        {"twelve-bits", MakeWav(1, 1, 44100, 12, Bytes(12, 0), 2)},
        {"adpcm", MakeWav(2, 1, 44100, 4, Bytes(12, 0), 1)},
        {"block-align-mismatch", MakeWav(1, 2, 44100, 16, Bytes(12, 0), 2)},
        {"zero-rate", MakeWav(1, 1, 0, 16, Bytes(12, 0))},
    };
    for (const auto& c : cases) {
        try {
            engine::AudioClipLoader::Decode(c.bytes, c.name);
            ADD_FAILURE() << c.name << " decoded";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
}

TEST(WavFileTest, MissingFileIsADataError)
{
    rs::test::TempDir dir;
    const std::string path = dir.Path() + "/missing.wav";
    try {
        engine::AudioClipLoader::Load(path);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST(WavFileTest, LoaderResamplesToTheDeviceRateAndNamesTheClipAfterTheFile)
{
    rs::test::TempDir dir;
    const std::string path = dir.Path() + "/Hit.wav";
    engine::WavFile::Write(path, *Sine(440.0f, 0.5, 44100, 0.5f, 1), engine::EWavSampleFormat::Pcm16);
    const auto clip = engine::AudioClipLoader::Load(path, 48000);
    EXPECT_EQ(clip->Name(), "Hit");
    EXPECT_EQ(clip->Frequency(), 48000);
    // Half a second at the new rate: 22050 frames at 44100 Hz become 24000 at 48000 Hz.
    EXPECT_EQ(clip->Samples(), 24000);
    // The measuring helpers read interleaved stereo, so each mono sample is put in twice.
    std::vector<float> stereo;
    for (float v : clip->Data()) {
        stereo.push_back(v);
        stereo.push_back(v);
    }
    EXPECT_NEAR(ZeroCrossingHz(stereo, 0, 48000), 440.0, 3.0);
    // The RMS of a sine of amplitude 0.5 is about 0.354; resampling must not change the level.
    EXPECT_NEAR(Rms(stereo, 0), 0.5 * std::sqrt(0.5), 0.005);
}

TEST(WavFileTest, OnlyRatesWithinTheLimitsAreAccepted)
{
    using engine::SoundFileLimits;
    const struct {
        long long rate;
        bool accepted;
    } cases[] = {
        {1, false},
        {SoundFileLimits::MIN_SAMPLE_RATE - 1, false},
        {SoundFileLimits::MIN_SAMPLE_RATE, true},
        {44100, true},
        {SoundFileLimits::MAX_SAMPLE_RATE, true},
        {SoundFileLimits::MAX_SAMPLE_RATE + 1, false},
        {0x80000000LL + 44100, false}, // would wrap to a negative int
        {0xFFFFFFFFLL, false},
    };
    for (const auto& c : cases) {
        const std::string name = "rate-" + std::to_string(c.rate);
        // The rate passes through int only to fit MakeWav's parameter: 0x80000000 + 44100 turns
        // negative here, and the cast back to unsigned inside MakeWav restores the same 32 bits in
        // the file.
        const Bytes wav = MakeWav(1, 1, static_cast<int>(static_cast<std::uint32_t>(c.rate)), 16, Bytes(8, 0));
        try {
            const auto clip = engine::AudioClipLoader::Decode(wav, name, 48000);
            EXPECT_TRUE(c.accepted) << name << " decoded";
            // Whatever the file's own rate, an accepted clip comes out at the rate asked for.
            EXPECT_EQ(clip->Frequency(), 48000);
        } catch (const engine::DataError& e) {
            EXPECT_FALSE(c.accepted) << e.what();
            // The text after the name ties the refusal to the sample rate, so an error about some
            // other field does not pass.
            EXPECT_NE(std::string(e.what()).find(name + "': sample rate"), std::string::npos) << e.what();
        }
    }
}

TEST(WavFileTest, AFileLongerThanTheLimitIsRejectedFromItsHeaderAlone)
{
    // Only the header is at hand, as when the loader looks at a long file's
    // head: the length is judged before any sample is read or allocated.
    const int rate = 8000;
    // Builds the header of an 8-bit mono file, where one frame is one byte, so the frame count is
    // also the data size. Offset 40 is the data chunk's size field. The second value returned is
    // the size the whole file would have, header included, though no sample bytes exist.
    const auto headFor = [&](std::size_t frames) {
        Bytes wav = MakeWav(1, 1, rate, 8, {});
        const auto dataBytes = static_cast<std::uint32_t>(frames);
        std::memcpy(wav.data() + 40, &dataBytes, 4);
        return std::make_pair(wav, wav.size() + frames);
    };
    const std::size_t limit = engine::SoundFileLimits::MaxFrames(rate);
    const auto [atLimit, atLimitSize] = headFor(limit);
    EXPECT_EQ(engine::WavFile::ReadLayout(atLimit, atLimitSize, "at-limit").frames, limit);
    // Goes over by a whole second, not by one frame, so that the message, which gives whole
    // seconds, reads 601 against 600.
    const auto [over, overSize] = headFor(limit + static_cast<std::size_t>(rate));
    try {
        engine::WavFile::ReadLayout(over, overSize, "over-limit");
        ADD_FAILURE() << "a file of more than " << engine::SoundFileLimits::MAX_SECONDS << " s was accepted";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("over-limit': 601 s long (at most 600 s)"), std::string::npos) << e.what();
    }
}

// The hostile and damaged files of tests/fixtures/audio, loaded as the game
// loads sounds (to the device rate, and as a stream where it would stream).
TEST(AudioClipLoaderTest, DamagedAndHostileFilesAreDataErrorsNamingTheFileAndTheFault)
{
    const struct {
        const char* file;
        const char* fault;
    } cases[] = {
        // Resampled to 48 kHz it would be 48 000 times as long.
        {"rate_1hz.wav", "sample rate 1 Hz (8000 to 192000 Hz are supported)"},
        {"absurd_data_size.wav", "chunk 'data' runs past the end of the file"},
        {"truncated.ogg", "truncated (the last page is cut short)"},
        {"garbage.ogg", "damaged data (no Ogg page at offset 0)"},
    };
    for (const auto& c : cases) {
        const std::string path = std::string(RS_FIXTURES_DIR) + "/audio/" + c.file;
        // Both ways of loading must refuse the file with the same message, so a stream cannot put
        // the error off until it is played.
        for (const auto load : {engine::EAudioClipLoad::InMemory, engine::EAudioClipLoad::Streamed}) {
            try {
                engine::AudioClipLoader::Load(path, 48000, load);
                ADD_FAILURE() << c.file << " loaded";
            } catch (const engine::DataError& e) {
                EXPECT_NE(std::string(e.what()).find(path + "': " + c.fault), std::string::npos) << e.what();
            }
        }
    }
}

TEST(AudioClipLoaderTest, SoundFilesWithinTheLimitsLoadAsBefore)
{
    const struct {
        const char* file;
        int channels;
        int rate;
        int frames;
    } cases[] = {
        {"tone_8k.wav", 1, 8000, 800},
        {"sine440.ogg", 1, 44100, 22050},
    };
    for (const auto& c : cases) {
        const std::string path = std::string(RS_FIXTURES_DIR) + "/audio/" + c.file;
        // With no rate given, the clip keeps the file's own, so the frame count can be compared
        // exactly.
        const auto own = engine::AudioClipLoader::Load(path);
        EXPECT_EQ(own->Channels(), c.channels) << c.file;
        EXPECT_EQ(own->Frequency(), c.rate) << c.file;
        EXPECT_EQ(own->Samples(), c.frames) << c.file;
        const auto atDevice = engine::AudioClipLoader::Load(path, 48000);
        EXPECT_EQ(atDevice->Frequency(), 48000) << c.file;
        // Multiplying first keeps the integer arithmetic exact: 800 * 48000 / 8000 = 4800 and
        // 22050 * 48000 / 44100 = 24000.
        EXPECT_EQ(atDevice->Samples(), c.frames * 48000 / c.rate) << c.file;
    }
}

TEST(OggVorbisFileTest, DecodesASine)
{
    const std::string path = std::string(RS_FIXTURES_DIR) + "/audio/sine440.ogg";
    const auto clip = engine::AudioClipLoader::Load(path);
    EXPECT_EQ(clip->Name(), "sine440");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    std::vector<float> stereo;
    for (float v : clip->Data()) {
        stereo.push_back(v);
        stereo.push_back(v);
    }
    // Vorbis is lossy, so the frequency and the level get wider margins than in the WAV test
    // above.
    EXPECT_NEAR(ZeroCrossingHz(stereo, 0, 44100), 440.0, 4.0);
    EXPECT_NEAR(Rms(stereo, 0), 0.5 * std::sqrt(0.5), 0.02);
}

TEST(OggVorbisFileTest, BrokenStreamsAreDataErrors)
{
    const Bytes good = ReadAll(std::string(RS_FIXTURES_DIR) + "/audio/sine440.ogg");
    ASSERT_GT(good.size(), 200u);
    // The first four bytes are the pattern that opens every Ogg page; what follows is filler, so
    // the file can be recognised as Ogg but holds no valid page.
    Bytes garbage(good.begin(), good.begin() + 4);
    garbage.resize(2000, 0x5A);
    Bytes withTail = good;
    // The stream itself stays whole; only the 64 bytes after its last page are wrong.
    withTail.insert(withTail.end(), 64, 0x00);
    Bytes badHeader = good;
    // The first page has a 27-byte header and a one-entry segment table, so its packet starts at
    // offset 28. Changing it also makes the page's checksum wrong.
    for (std::size_t i = 28; i < 60; ++i) {
        badHeader[i] ^= 0xFF; // the identification header
    }
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"only-capture-pattern", Bytes(good.begin(), good.begin() + 4)},
        {"first-page-cut", Bytes(good.begin(), good.begin() + 40)},
        {"garbage-after-pattern", garbage},
        {"damaged-identification", badHeader},
        // The last page, the one that ends the stream, is missing.
        {"cut-between-pages", Bytes(good.begin(), good.begin() + 3561)},
        {"cut-in-the-last-page", Bytes(good.begin(), good.end() - 100)},
        {"bytes-after-the-last-page", withTail},
    };
    rs::test::TempDir dir;
    for (const auto& c : cases) {
        // The case name becomes part of the path, so finding it in the message shows that the
        // error names the file.
        const std::string path = dir.Path() + "/" + c.name + ".ogg";
        WriteAll(path, c.bytes);
        try {
            engine::AudioClipLoader::Load(path);
            ADD_FAILURE() << c.name << " decoded";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
}

} // namespace
