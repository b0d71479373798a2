#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStreamReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

// A clip streamed from its WAV file must sound exactly like the same file
// decoded in one go: through the null device (what headless runs and
// --audio-capture hear) with loops, pitch, a seek and pauses, and through the
// worker-fed reader that the sound device uses.
namespace {

constexpr int RATE = 44100;

// 1.3 s of two tones and a ramp per channel, 16-bit, so frames differ.
std::string WriteWav(const std::string& path, int channels)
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
    engine::WavWriter writer;
    writer.Open(path, channels, RATE, engine::EWavSampleFormat::Pcm16);
    writer.Append(samples.data(), static_cast<std::size_t>(frames));
    writer.Close();
    return path;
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

TEST(AudioStreamReaderTest, TheWorkerFillsTheWindowWithTheFilesFramesRoundTheLoop)
{
    rs::test::TempDir dir;
    const std::string path = WriteWav(dir.Path() + "/music.wav", 2);
    const auto whole = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::InMemory);
    const auto streamed = engine::AudioClipLoader::Load(path, RATE, engine::EAudioClipLoad::Streamed);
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
            ASSERT_EQ(piece[static_cast<std::size_t>(i * 2)], whole->Sample(frame, 0)) << "frame " << first + i;
            ASSERT_EQ(piece[static_cast<std::size_t>(i * 2 + 1)], whole->Sample(frame, 1)) << "frame " << first + i;
        }
    }
}
