#include "OggTestEncoder.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStreamReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Errors.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

// A clip streamed from its WAV file must sound exactly like the same file
// decoded in one go: through the null device (what headless runs and
// --audio-capture hear) with loops, pitch, a seek and pauses, and through the
// worker-fed reader that the sound device uses.
namespace {

constexpr int RATE = 44100;

// 1.3 s of two tones and a ramp per channel, so frames differ.
std::vector<float> Signal(int channels)
{
    const int frames = RATE * 13 / 10;
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const double t = static_cast<double>(i) / RATE;
            samples[static_cast<std::size_t>(i * channels + c)] =
                static_cast<float>(0.4 * std::sin(2 * 3.14159 * (220 + 110 * c) * t) + 0.3 * std::sin(7.1 * t) +
                                   0.2 * ((i * 37 + c * 11) % 101) / 101.0);
        }
    }
    return samples;
}

// The signal as a 16-bit WAV file.
std::string WriteWav(const std::string& path, int channels)
{
    const std::vector<float> samples = Signal(channels);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    engine::WavWriter writer;
    writer.Open(path, channels, RATE, engine::EWavSampleFormat::Pcm16);
    writer.Append(samples.data(), frames);
    writer.Close();
    return path;
}

// The signal as an Ogg Vorbis file.
std::string WriteOgg(const std::string& path, int channels)
{
    EXPECT_TRUE(rs::test::audio::WriteOggVorbis(path, Signal(channels), channels, RATE));
    return path;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

float MaxDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float most = 0.0f;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        most = std::max(most, std::abs(a[i] - b[i]));
    }
    return most;
}

struct PlayCase {
    const char* name;
    int channels;
    bool loop;
    float pitch;
};

const PlayCase PLAY_CASES[] = {
    {"StereoLoop", 2, true, 1.0f},
    {"MonoLoopFastPitch", 1, true, 2.7f},
    {"StereoOnceSlowPitch", 2, false, 0.63f},
    {"StereoLoopOddPitch", 2, true, 1.37f},
};

// Plays the clip on a fresh null device as a game would (play, render in
// blocks of changing size, pause, seek, go on looping round) and answers
// everything rendered.
std::vector<float> Play(const std::shared_ptr<const engine::AudioClip>& clip, const PlayCase& c)
{
    engine::AudioSystemSettings settings;
    settings.limitOutput = false; // the mix as it is, full scale included
    settings.mode = engine::EAudioDeviceMode::Null;
    settings.sampleRate = RATE;
    engine::AudioSystem system(settings);
    engine::AudioSource source(system);
    source.SetClip(clip);
    source.SetLoop(c.loop);
    source.SetPitch(c.pitch);
    source.Play();
    std::vector<float> all;
    const auto render = [&](int frames) {
        const auto block = system.Render(frames);
        all.insert(all.end(), block.begin(), block.end());
    };
    const int blocks[] = {735, 512, 4410, 1, 3000, 735};
    for (int round = 0; round < 12; ++round) {
        render(blocks[round % 6]);
        if (round == 4) {
            source.Pause();
        } else if (round == 5) {
            source.UnPause();
            source.SetTime(0.9f);
        }
    }
    // Far past the end: a loop goes round several times, a single play ends.
    render(RATE * 3);
    return all;
}

class AudioStreamTest : public testing::TestWithParam<PlayCase> {
protected:
    rs::test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Plays, AudioStreamTest, testing::ValuesIn(PLAY_CASES),
                         [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(AudioStreamTest, TheNullDeviceHearsTheStreamedClipAsTheClipDecodedInOneGo)
{
    const std::string path = WriteWav(dir.Path() + "/music.wav", GetParam().channels);
    const auto whole = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::InMemory);
    const auto streamed = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::Streamed);
    ASSERT_FALSE(whole->Streamed());
    ASSERT_TRUE(streamed->Streamed());
    EXPECT_TRUE(streamed->Data().empty());
    EXPECT_EQ(streamed->Samples(), whole->Samples());
    EXPECT_EQ(streamed->Channels(), whole->Channels());
    EXPECT_EQ(streamed->Name(), "music");

    const std::vector<float> expected = Play(whole, GetParam());
    const std::vector<float> heard = Play(streamed, GetParam());
    ASSERT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(heard == expected);
    // Not silence on both sides.
    EXPECT_GT(*std::max_element(expected.begin(), expected.end()), 0.3f);
}

TEST(AudioStreamLoad, OnlyLongFilesAtTheTargetRateAreStreamedByDefault)
{
    rs::test::TempDir dir;
    const std::string path = WriteWav(dir.Path() + "/short.wav", 2);
    EXPECT_FALSE(engine::AudioClipLoader::Load(path, RATE)->Streamed()); // 1.3 s
    // Another output rate needs the resampled copy in memory.
    EXPECT_FALSE(engine::AudioClipLoader::Load(path, 48000, engine::EAudioClipLoad::Streamed)->Streamed());
}

// The worker fills the window with the file's frames round the loop: a WAV
// file's frames as they are, an Ogg Vorbis file's as its decoder gives them
// (a seek starts the decoder again a little before the frame, so they may
// differ from a whole-file decode by rounding).
TEST(AudioStreamReaderTest, TheWorkerFillsTheWindowWithTheFilesFramesRoundTheLoop)
{
    struct Case {
        const char* file;
        std::string (*write)(const std::string&, int);
        float tolerance;
    };
    const Case cases[] = {{"music.wav", &WriteWav, 0.0f}, {"music.ogg", &WriteOgg, 1e-4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        rs::test::TempDir dir;
        const std::string path = c.write(dir.Path() + "/" + c.file, 2);
        const auto whole = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::InMemory);
        const auto streamed = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::Streamed);
        ASSERT_TRUE(streamed->Streamed());
        const auto reader = engine::AudioStreamReader::Open(streamed->StreamSource(), false);
        const std::int64_t length = whole->Samples();
        const std::int64_t start = length - 1000;
        reader->Restart(start, true);

        // Reads across the loop's end in pieces, waiting for the worker as the
        // device would (it would play silence meanwhile).
        constexpr std::int64_t PIECE = 4000;
        std::vector<float> piece(static_cast<std::size_t>(PIECE * 2));
        for (std::int64_t first = start; first < start + 3 * PIECE; first += PIECE) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!reader->Read(first, PIECE, piece.data())) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the worker never filled frame " << first;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            for (std::int64_t i = 0; i < PIECE; ++i) {
                const int frame = static_cast<int>((first + i) % length);
                for (int ch = 0; ch < 2; ++ch) {
                    ASSERT_NEAR(piece[static_cast<std::size_t>(i * 2 + ch)], whole->Sample(frame, ch), c.tolerance)
                        << "frame " << first + i;
                }
            }
        }
        EXPECT_EQ(reader->Failure(), "");
    }
}

// An Ogg Vorbis file is decoded while it streams; the null device hears what
// a decode of the whole file gives, through the same loops, pitches, seek and
// pauses (a seek makes the decoder start again a little before the frame, so
// the samples may differ by rounding).
TEST_P(AudioStreamTest, AStreamedOggVorbisFileSoundsLikeTheWholeFileDecoded)
{
    const std::string path = WriteOgg(dir.Path() + "/music.ogg", GetParam().channels);
    const auto whole = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::InMemory);
    const auto streamed = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::Streamed);
    ASSERT_FALSE(whole->Streamed());
    ASSERT_TRUE(streamed->Streamed());
    EXPECT_TRUE(streamed->Data().empty());
    EXPECT_EQ(streamed->Samples(), RATE * 13 / 10);
    EXPECT_EQ(streamed->Samples(), whole->Samples());
    EXPECT_EQ(streamed->Channels(), GetParam().channels);
    EXPECT_EQ(streamed->Name(), "music");

    const std::vector<float> expected = Play(whole, GetParam());
    const std::vector<float> heard = Play(streamed, GetParam());
    ASSERT_EQ(heard.size(), expected.size());
    EXPECT_LT(MaxDifference(heard, expected), 1e-4f);
    EXPECT_GT(*std::max_element(expected.begin(), expected.end()), 0.3f);
}

TEST(AudioStreamLoad, ACutOffOggVorbisFileIsADataErrorWhenLoaded)
{
    rs::test::TempDir dir;
    const std::string path = WriteOgg(dir.Path() + "/music.ogg", 2);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 2000u);
    // A page boundary in the second half: the file ends on a whole page that
    // does not end the stream.
    std::size_t boundary = bytes.size() / 2;
    while (boundary < bytes.size() &&
           std::string(bytes.begin() + static_cast<std::ptrdiff_t>(boundary),
                       bytes.begin() + static_cast<std::ptrdiff_t>(boundary + 4)) != "OggS") {
        ++boundary;
    }
    ASSERT_LT(boundary, bytes.size() - 4);
    struct Cut {
        const char* name;
        std::size_t size;
    };
    const Cut cuts[] = {
        {"InAPage", bytes.size() / 2 + 7}, {"AtAPageBoundary", boundary}, {"InTheLastPage", bytes.size() - 3}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const std::string cutPath = dir.Path() + "/" + cut.name + ".ogg";
        WriteBytes(cutPath, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut.size)});
        for (const auto load : {engine::EAudioClipLoad::Streamed, engine::EAudioClipLoad::InMemory}) {
            try {
                engine::AudioClipLoader::Load(cutPath, RATE, load);
                ADD_FAILURE() << "a cut-off file loaded";
            } catch (const engine::DataError& e) {
                EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(cutPath), std::string::npos) << e.what();
            }
        }
    }
}

// Damage inside the file shows only when that part is decoded: the stream
// goes silent and says why, the worker throws it once for the main thread to
// log, and nothing else breaks.
TEST(AudioStreamReaderTest, DamageInsideAnOggVorbisFileSilencesTheStreamWithADataError)
{
    rs::test::TempDir dir;
    const std::string path = WriteOgg(dir.Path() + "/music.ogg", 2);
    const auto streamed = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::Streamed);
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) {
        bytes[i] ^= 0x5A;
    }
    WriteBytes(path, bytes);

    const auto inlineReader = engine::AudioStreamReader::Open(streamed->StreamSource(), true);
    inlineReader->Restart(0, true);
    std::vector<float> piece(4000 * 2);
    std::int64_t first = 0;
    while (first < 10 * RATE && inlineReader->Read(first, 4000, piece.data())) {
        first += 4000;
    }
    EXPECT_LT(first, streamed->Samples()) << "the damaged part was read as sound";
    const std::string failure = inlineReader->Failure();
    EXPECT_NE(failure.find("damaged"), std::string::npos) << failure;
    EXPECT_NE(failure.find(path), std::string::npos) << failure;
    EXPECT_FALSE(inlineReader->Read(first, 4000, piece.data()));

    // Fill as the worker calls it; the clip is shorter than the window, so
    // filling alone reaches the damage.
    const auto workerSide = engine::AudioStreamReader::Open(streamed->StreamSource(), true);
    workerSide->Restart(0, false);
    bool thrown = false;
    for (bool more = true; more && !thrown;) {
        try {
            more = workerSide->Fill();
        } catch (const engine::DataError& e) {
            thrown = true;
            EXPECT_EQ(std::string(e.what()), workerSide->Failure());
        }
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(workerSide->Fill()); // thrown once, then just silent
}
