/*
 * Runs interleaved stereo buffers through the peak limiter, which changes them in place, and
 * checks the samples and the gain it reports. Sine makes the input, and Peak finds the largest
 * absolute value over both channels.
 */
#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

std::vector<float> Sine(float amplitude, int frames, int rate = 48000)
{
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / rate);
        out[2 * static_cast<std::size_t>(i)] = v;
        out[2 * static_cast<std::size_t>(i) + 1] = -0.5f * v;
    }
    return out;
}

float Peak(const std::vector<float>& s, std::size_t from = 0)
{
    float p = 0.0f;
    for (std::size_t i = from; i < s.size(); ++i) {
        p = std::max(p, std::fabs(s[i]));
    }
    return p;
}

TEST(PeakLimiterTest, NoSampleEverPassesTheCeiling)
{
    for (const float amplitude : {0.9f, 1.0f, 2.0f, 40.0f}) {
        engine::PeakLimiter limiter(48000);
        std::vector<float> s = Sine(amplitude, 48000);
        limiter.Process(s.data(), s.size() / 2);
        EXPECT_LE(Peak(s), engine::PeakLimiter::CEILING) << amplitude;
    }
}

// One limiter takes all three buffers in turn, since the test is about the gain carried from one
// call to the next.
TEST(PeakLimiterTest, AQuietSignalPassesUnchangedAndTheGainComesBackAfterALoudOne)
{
    engine::PeakLimiter limiter(48000);
    std::vector<float> quiet = Sine(0.5f, 4800);
    const std::vector<float> original = quiet;
    limiter.Process(quiet.data(), quiet.size() / 2);
    EXPECT_EQ(quiet, original);

    std::vector<float> loud = Sine(3.0f, 4800);
    limiter.Process(loud.data(), loud.size() / 2);
    // Bringing peaks of 3.0 down to 1.0 takes a gain of about 0.333, just under this bound.
    EXPECT_LT(limiter.Gain(), 0.35f);
    // One second of quiet later the gain is back within a tenth of a percent.
    std::vector<float> after = Sine(0.5f, 48000);
    limiter.Process(after.data(), after.size() / 2);
    EXPECT_GT(limiter.Gain(), 0.999f);
}

TEST(PeakLimiterTest, ANonFiniteSampleBecomesSilenceAndLeavesTheGainAlone)
{
    engine::PeakLimiter limiter(48000);
    // Two stereo frames: the first is NaN and infinity, the second is ordinary sound that must
    // come through at full gain.
    std::vector<float> s{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.25f, 0.25f};
    limiter.Process(s.data(), 2);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(s[1], 0.0f);
    EXPECT_EQ(s[2], 0.25f);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

} // namespace
