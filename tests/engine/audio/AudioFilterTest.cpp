/*
 * Measures what the audio filters do to known signals. Most tests hand an interleaved stereo
 * buffer straight to Process, which changes it in place, and then compare level, peak or frequency
 * with the input. The echo test instead attaches its filter to a playing source and renders the
 * whole system, because it needs the tail that follows the end of the clip. Filters keep state
 * between Process calls, so tests that compare settings use separate filter objects.
 */
#include "engine/audio/AudioChorusFilter.h"
#include "engine/audio/AudioDistortionFilter.h"
#include "engine/audio/AudioEchoFilter.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace rs::test::audio;
using engine::AudioFilter;

constexpr int RATE = 48000;

// One second of a stereo sine through the filter in 512-frame blocks; answers
// the output level in dB relative to the input, measured after the first
// 0.1 s (the filter's settling).
double GainDb(AudioFilter& filter, float hz)
{
    const auto clip = Sine(hz, 1.0, RATE, 0.5f, 2);
    std::vector<float> buf = clip->Data();
    for (std::size_t f = 0; f < buf.size() / 2; f += 512) {
        // 48000 frames are 93 blocks of 512 and a last one of 384, so the filter also meets a
        // short block.
        const int n = static_cast<int>(std::min<std::size_t>(512, buf.size() / 2 - f));
        filter.Process(buf.data() + f * 2, n, 2, RATE);
    }
    const auto from = static_cast<std::size_t>(0.1 * RATE);
    // Both levels are taken over the same range, so the 0.5 amplitude of the input cancels out and
    // 0 dB means unchanged.
    return ToDb(Rms(buf, 0, from) / Rms(clip->Data(), 0, from));
}

TEST(AudioFilterTest, LowAndHighPassSeparateTonesAroundTheirCutoff)
{
    struct Case {
        const char* name;
        // A factory and not a filter, so that each case starts with a fresh one and no state from
        // the tone before.
        std::function<std::unique_ptr<AudioFilter>()> make;
        float tone;
        double minDb, maxDb;
    };
    auto lowPass = [] {
        auto f = std::make_unique<engine::AudioLowPassFilter>();
        f->SetCutoffFrequency(1000.0f);
        return f;
    };
    auto highPass = [] {
        auto f = std::make_unique<engine::AudioHighPassFilter>();
        f->SetCutoffFrequency(1000.0f);
        return f;
    };
    // Each tone lies a factor of ten from the 1000 Hz cutoff. At most -20 dB means a tenth of the
    // amplitude or less; the -200 is only a floor far below what is expected.
    const Case cases[] = {
        {"low-pass stops 10 kHz", lowPass, 10000.0f, -200.0, -20.0},
        {"low-pass passes 100 Hz", lowPass, 100.0f, -1.0, 1.0},
        {"high-pass stops 100 Hz", highPass, 100.0f, -200.0, -20.0},
        {"high-pass passes 10 kHz", highPass, 10000.0f, -1.0, 1.0},
    };
    for (const Case& c : cases) {
        auto filter = c.make();
        const double db = GainDb(*filter, c.tone);
        EXPECT_GE(db, c.minDb) << c.name;
        EXPECT_LE(db, c.maxDb) << c.name;
    }
}

TEST(AudioFilterTest, ResonanceRaisesTheCutoffBand)
{
    engine::AudioLowPassFilter flat;
    flat.SetCutoffFrequency(1000.0f);
    flat.SetLowpassResonanceQ(0.707f);
    engine::AudioLowPassFilter resonant;
    resonant.SetCutoffFrequency(1000.0f);
    resonant.SetLowpassResonanceQ(8.0f);
    // For a second-order low-pass the gain at the cutoff equals Q: 20 * log10(0.707) is -3 dB, and
    // 20 * log10(8) is about 18 dB, which clears the 15 asked for below.
    EXPECT_NEAR(GainDb(flat, 1000.0f), -3.0, 0.5);
    EXPECT_GT(GainDb(resonant, 1000.0f), 15.0);
}

TEST(AudioFilterTest, DisabledFilterPassesTheSignalUnchanged)
{
    engine::AudioLowPassFilter filter;
    // A 5 kHz tone would be almost gone behind a 100 Hz cutoff, so an equal buffer proves that the
    // filter was bypassed. The comparison is exact: not even rounding may touch the samples.
    filter.SetCutoffFrequency(100.0f);
    filter.SetEnabled(false);
    std::vector<float> buf = Sine(5000.0f, 0.1, RATE, 0.5f, 2)->Data();
    const std::vector<float> before = buf;
    filter.Process(buf.data(), static_cast<int>(buf.size() / 2), 2, RATE);
    EXPECT_EQ(buf, before);
}

TEST(AudioFilterTest, EchoOnASourceRepeatsTheSoundAfterTheDelayWithDecay)
{
    engine::AudioSystemSettings settings;
    settings.limitOutput = false; // the mix as it is, full scale included
    settings.mode = engine::EAudioDeviceMode::Null;
    settings.sampleRate = RATE;
    engine::AudioSystem system(settings);
    // Declared after the system it refers to, so it is destroyed first.
    engine::AudioSource source(system);
    // 10 ms of tone, then the clip ends: the repeats come from the filter's tail.
    source.SetClip(Sine(1000.0f, 0.01));
    auto& echo = source.AddFilter<engine::AudioEchoFilter>();
    echo.SetDelay(100.0f);
    echo.SetDecayRatio(0.5f);
    echo.SetDryMix(1.0f);
    echo.SetWetMix(1.0f);
    source.Play();
    const auto out = RenderSeconds(system, 0.4);
    // RMS of the 10 ms, or 480 frames, starting at the given millisecond. That is the length of
    // the tone, so each window covers one whole repeat.
    auto window = [&](double ms) {
        const auto from = static_cast<std::size_t>(ms * RATE / 1000.0);
        return Rms(out, 0, from, from + static_cast<std::size_t>(0.01 * RATE));
    };
    const double original = window(0.0);
    EXPECT_NEAR(original, std::sqrt(0.5), 0.01);
    EXPECT_LT(window(40.0), 1e-6); // silence between the sound and its echo
    // The first repeat comes at the full wet level; the decay ratio applies from the second one
    // on, giving 1, 0.5 and 0.25.
    EXPECT_NEAR(window(100.0) / original, 1.0, 0.02);
    EXPECT_NEAR(window(200.0) / original, 0.5, 0.02);
    EXPECT_NEAR(window(300.0) / original, 0.25, 0.02);
    // Playing follows the clip and not the tail: with these settings another repeat of 0.125 would
    // be due at 400 ms, yet the source already counts as stopped.
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioFilterTest, DistortionAddsHarmonicsAndKeepsTheSignalBounded)
{
    engine::AudioDistortionFilter filter;
    filter.SetDistortionLevel(0.9f);
    const auto clip = Sine(440.0f, 0.5, RATE, 1.0f, 2);
    std::vector<float> buf = clip->Data();
    filter.Process(buf.data(), static_cast<int>(buf.size() / 2), 2, RATE);
    float peak = 0.0f;
    for (float v : buf) {
        peak = std::max(peak, std::fabs(v));
    }
    // The input peaks at 1.0, so the shaping may flatten the wave but not push it past full scale;
    // the small margin is for rounding.
    EXPECT_LE(peak, 1.0f + 1e-5f);
    // Squared-off: far more energy than the sine's 0.707 at the same peak.
    EXPECT_GT(Rms(buf, 0), 0.85);
    // The added harmonics must not bring extra zero crossings, so the count still gives the pitch
    // of the input.
    EXPECT_NEAR(ZeroCrossingHz(buf, 0, RATE), 440.0, 4.0);
}

TEST(AudioFilterTest, ReverbTailLastsLongerWithALongerDecayTime)
{
    auto tailLevel = [](float decaySeconds) {
        engine::AudioReverbFilter reverb;
        reverb.SetDecayTime(decaySeconds);
        reverb.SetDryLevel(-10000.0f); // the tail alone
        // Two seconds of two channels, silent apart from the burst written next.
        std::vector<float> buf(static_cast<std::size_t>(RATE) * 2u * 2u, 0.0f);
        for (std::size_t i = 0; i < 480 * 2; ++i) {
            // i / 2 is the frame number, so both channels of a frame get the same value and the
            // sign flips from one frame to the next.
            buf[i] = (i / 2) % 2 == 0 ? 0.5f : -0.5f; // 10 ms burst
        }
        reverb.Process(buf.data(), static_cast<int>(buf.size() / 2), 2, RATE);
        // The window from 0.8 to 1.0 s lies well past a decay time of 0.3 s and well inside one of
        // 4 s, so the two tails differ by a large factor there.
        return Rms(buf, 0, static_cast<std::size_t>(0.8 * RATE), static_cast<std::size_t>(1.0 * RATE));
    };
    const double shortTail = tailLevel(0.3f);
    const double longTail = tailLevel(4.0f);
    EXPECT_GT(longTail, 1e-4);
    EXPECT_GT(longTail, 100.0 * shortTail);
    EXPECT_EQ(engine::AudioReverbFilter().ReverbPreset(), engine::EAudioReverbPreset::Generic);
}

TEST(AudioFilterTest, ReverbPresetOffLeavesOnlyTheDrySignal)
{
    engine::AudioReverbFilter reverb;
    reverb.SetReverbPreset(engine::EAudioReverbPreset::Off);
    EXPECT_NEAR(GainDb(reverb, 440.0f), 0.0, 0.01);
    reverb.SetDecayTime(2.0f);
    // Changing a single parameter by hand leaves the named preset, so the filter then reports
    // User.
    EXPECT_EQ(reverb.ReverbPreset(), engine::EAudioReverbPreset::User);
}

TEST(AudioFilterTest, ChorusMixesDelayedCopiesAtTheWetLevels)
{
    engine::AudioChorusFilter chorus;
    chorus.SetDryMix(1.0f);
    chorus.SetWetMix1(0.0f);
    chorus.SetWetMix2(0.0f);
    chorus.SetWetMix3(0.0f);
    EXPECT_NEAR(GainDb(chorus, 440.0f), 0.0, 0.01);

    // One wet tap with no modulation is a plain 20 ms delay.
    engine::AudioChorusFilter tap;
    tap.SetDryMix(0.0f);
    tap.SetWetMix1(1.0f);
    tap.SetWetMix2(0.0f);
    tap.SetWetMix3(0.0f);
    tap.SetDelay(20.0f);
    tap.SetDepth(0.0f);
    std::vector<float> buf(static_cast<std::size_t>(RATE / 10) * 2u, 0.0f);
    // A single full-scale frame at the start; where it turns up again is the delay itself.
    buf[0] = buf[1] = 1.0f;
    tap.Process(buf.data(), static_cast<int>(buf.size() / 2), 2, RATE);
    // 0.02 * 48000 is frame 960, found at index 1920 because the channels are interleaved. Frame 0
    // must be empty, as the dry mix is zero.
    const auto at = static_cast<std::size_t>(0.02 * RATE);
    EXPECT_NEAR(buf[at * 2], 1.0f, 1e-5f);
    EXPECT_NEAR(buf[0], 0.0f, 1e-6f);
}

TEST(AudioFilterTest, ResetClearsAnEchoTail)
{
    engine::AudioEchoFilter echo;
    echo.SetDelay(10.0f);
    std::vector<float> buf(960 * 2, 0.0f);
    buf[0] = buf[1] = 1.0f;
    // 240 frames are 5 ms, less than the 10 ms delay, so the echo is still waiting inside the
    // filter when Reset is called.
    echo.Process(buf.data(), 240, 2, RATE); // the impulse goes in
    echo.Reset();
    // The dry impulse is still in the buffer and has to go, or it would be fed in again.
    std::fill(buf.begin(), buf.end(), 0.0f);
    // 20 ms is long enough for a surviving echo to show, so exact silence means that nothing was
    // kept.
    echo.Process(buf.data(), 960, 2, RATE);
    EXPECT_EQ(Rms(buf, 0), 0.0);
}

} // namespace
