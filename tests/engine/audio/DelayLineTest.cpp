#include "engine/audio/DelayLine.h"

#include <gtest/gtest.h>

namespace {

// A stereo line of 8 frames fed frame n with (n, -n), then advanced: the
// sample read d frames behind the write position is the one written d frames
// ago, channel by channel, across the wrap.
engine::DelayLine FedLine(int framesWritten)
{
    engine::DelayLine line;
    line.Resize(8, 2);
    for (int n = 1; n <= framesWritten; ++n) {
        line.Write(0, static_cast<float>(n));
        line.Write(1, static_cast<float>(-n));
        line.Advance();
    }
    return line;
}

TEST(DelayLineTest, ReadsWhatWasWrittenWholeFramesAgoAcrossTheWrap)
{
    const engine::DelayLine line = FedLine(11); // wrapped once, frames 4..11 stored
    const struct {
        std::size_t delay;
        float left;
    } cases[] = {{1, 11.0f}, {3, 9.0f}, {7, 5.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(line.Behind(c.delay, 0), c.left) << c.delay;
        EXPECT_EQ(line.Behind(c.delay, 1), -c.left) << c.delay;
    }
}

TEST(DelayLineTest, InterpolatedReadLiesOnTheLineBetweenTwoFrames)
{
    const engine::DelayLine line = FedLine(11);
    // 2.25 frames behind: three quarters of the way from the frame 3 behind
    // (9) to the frame 2 behind (10).
    EXPECT_FLOAT_EQ(line.BehindInterpolated(2.25, 0), 9.75f);
    EXPECT_FLOAT_EQ(line.BehindInterpolated(2.25, 1), -9.75f);
    EXPECT_FLOAT_EQ(line.BehindInterpolated(4.0, 0), 8.0f);
}

TEST(DelayLineTest, ClearAndResizeSilenceTheLine)
{
    engine::DelayLine line = FedLine(5);
    line.Clear();
    for (std::size_t d = 1; d < 8; ++d) {
        EXPECT_EQ(line.Behind(d, 0), 0.0f) << d;
    }
    line = FedLine(5);
    line.Resize(4, 1);
    EXPECT_EQ(line.Frames(), 4u);
    EXPECT_EQ(line.Behind(1, 0), 0.0f);
}

} // namespace
