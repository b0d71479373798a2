/*
 * Drives the frame clock by hand with Time::Advance and reads back the delta, the unscaled delta,
 * the frame count and the total time. Time is used through static calls, so its state is shared by
 * the whole process. Both tests compare absolute frame counts and totals, so each must start with
 * no frame advanced before it.
 */
#include "engine/app/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Time;

TEST(TimeTest, MeasuredFramesAreClampedButUnscaledKeepsTheStall)
{
    struct Case {
        float measured;
        float delta;
        float unscaled;
    };
    const Case cases[] = {
        {0.016f, 0.016f, 0.016f},
        {2.5f, Time::MAX_DELTA_TIME, 2.5f}, // a stall does not teleport anything
        {-1.0f, 0.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    // Sums the clamped deltas, so the 2.5 s stall adds only MAX_DELTA_TIME to the time since
    // start.
    double total = 0.0;
    for (const Case& c : cases) {
        Time::Advance(c.measured);
        total += c.delta;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.delta) << c.measured;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.unscaled) << c.measured;
    }
    // The negative and NaN measurements move time by nothing but still count as frames.
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_NEAR(Time::TimeSinceStartAsDouble(), total, 1e-6);
}

TEST(TimeTest, FixedFrameTimeReplacesTheMeasuredOneAndStaysExact)
{
    Time::Advance(0.5f); // measured: clamped to 0.1
    Time::SetFixedFrameTime(1.0f / 60.0f);
    // 6000 frames of 1/60 s make 100 s. The float nearest 1/60 is off by about 9e-10, which adds
    // up to some 5e-6 s, just inside the 1e-5 tolerance; summing in float would drift further.
    for (int i = 0; i < 6000; ++i) {
        Time::Advance(3.0f); // ignored
    }
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::TimeSinceStartAsDouble(), 0.1 + 100.0, 1e-5);
    // Zero switches the fixed step off, so the next measured time counts again.
    Time::SetFixedFrameTime(0.0f);
    Time::Advance(0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    // One measured frame, 6000 fixed ones and one measured again.
    EXPECT_EQ(Time::FrameCount(), 6002);
}

} // namespace
