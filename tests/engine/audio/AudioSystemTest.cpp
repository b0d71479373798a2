/*
 * Drives the audio system on its null device, where sound is made only when a test asks for it, so
 * results can be counted to the frame. The tests compare a captured WAV file with the samples that
 * Render gave back, sum the frames that AdvanceTime makes, and expect a sample rate of zero to be
 * refused. Each test builds its own system, so no state passes between them. A capture is read
 * back only once it has been closed, by StopCapture or by the system's destructor.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSignals.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace rs::test::audio;

engine::AudioSystemSettings NullDevice(int rate)
{
    engine::AudioSystemSettings s;
    s.limitOutput = false; // the mix as it is, full scale included
    s.mode = engine::EAudioDeviceMode::Null;
    s.sampleRate = rate;
    return s;
}

TEST(AudioSystemTest, CaptureWritesEveryRenderedFrameToAValidWav)
{
    rs::test::TempDir dir;
    struct Case {
        engine::EWavSampleFormat format;
        double tolerance;
    };
    for (const Case c : {Case{engine::EWavSampleFormat::Float32, 0.0}, Case{engine::EWavSampleFormat::Pcm16, 1e-4}}) {
        const std::string path = dir.Path() + "/capture.wav";
        std::vector<float> rendered;
        {
            auto settings = NullDevice(44100);
            settings.capturePath = path;
            settings.captureFormat = c.format;
            engine::AudioSystem system(settings);
            EXPECT_TRUE(system.IsCapturing());
            engine::AudioSource source(system);
            source.SetClip(Sine(440.0f, 1.0, 44100));
            source.SetPanStereo(0.5f);
            source.Play();
            // 0.3 s at 44100 Hz is 13230 frames, which 735-frame blocks fill exactly 18 times.
            rendered = RenderSeconds(system, 0.3, 735);
        } // closing the system finishes the file
        const auto clip = engine::WavFile::Load(path);
        ASSERT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 44100);
        ASSERT_EQ(static_cast<std::size_t>(clip->Samples()) * 2, rendered.size());
        EXPECT_NEAR(Rms(clip->Data(), 0), Rms(rendered, 0), 1e-4);
        // The clip is a sine of amplitude 1, whose RMS is sqrt(0.5), about 0.707; the right
        // channel is expected to carry it at full level when panned to 0.5.
        EXPECT_NEAR(Rms(clip->Data(), 1), std::sqrt(0.5), 0.005);
        double worst = 0.0;
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            worst = std::max(worst, static_cast<double>(std::fabs(clip->Data()[i] - rendered[i])));
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(AudioSystemTest, StopCaptureClosesTheFileAndLaterBuffersAreNotWritten)
{
    rs::test::TempDir dir;
    const std::string path = dir.Path() + "/capture.wav";
    engine::AudioSystem system(NullDevice(48000));
    system.StartCapture(path, engine::EWavSampleFormat::Pcm16);
    system.Render(480);
    system.StopCapture();
    EXPECT_FALSE(system.IsCapturing());
    system.Render(480);
    // Only the first of the two 480-frame renders may be in the file.
    EXPECT_EQ(engine::WavFile::Load(path)->Samples(), 480);
    EXPECT_THROW(system.StartCapture(dir.Path() + "/no/such/folder/x.wav"), engine::DataError);
}

TEST(AudioSystemTest, AdvanceTimeCarriesFractionsOfAFrame)
{
    struct Case {
        int rate;
        double frameTime;
        int calls;
    };
    // 44100 / 60 is a whole 735 frames, but 48000 * 0.0123 is 590.4: dropping the fraction on each
    // of 100 calls would give 59000 frames, 40 short of 59040.
    for (const Case c : {Case{44100, 1.0 / 60.0, 60}, Case{48000, 0.0123, 100}, Case{44100, 1.0 / 90.0, 7}}) {
        engine::AudioSystem system(NullDevice(c.rate));
        std::size_t total = 0;
        for (int i = 0; i < c.calls; ++i) {
            total += system.AdvanceTime(c.frameTime).size() / 2;
        }
        const double expected = c.frameTime * c.calls * c.rate;
        EXPECT_NEAR(static_cast<double>(total), expected, 1.0) << c.rate << " " << c.frameTime;
        EXPECT_EQ(system.RenderedFrames(), total);
        EXPECT_NEAR(system.DspTime(), c.frameTime * c.calls, 1.0 / c.rate);
    }
}

TEST(AudioSystemTest, RejectsAnUnusableSampleRate)
{
    EXPECT_THROW(engine::AudioSystem system(NullDevice(0)), engine::ArgumentOutOfRangeError);
}

} // namespace
