#pragma once

#include <cstdint>

namespace engine {

// The engine clocks, read by every component as Time::DeltaTime() and so on.
// The application advances them once at the start of each frame; a fixed frame
// time (tests, headless runs) replaces the measured one so runs repeat exactly.
// The frame time is clamped (MAX_DELTA_TIME) so a stall does not teleport
// anything that moves by it; the unscaled values are the measured ones.
// Class-wide: reset by engine::ClassWide::ResetAll(). Never advanced by
// components themselves.
class Time {
public:
    static constexpr float MAX_DELTA_TIME = 0.1f;

    // Seconds of the current frame, clamped to MAX_DELTA_TIME.
    static float DeltaTime();
    // Seconds of the current frame as measured (or fixed), not clamped.
    static float UnscaledDeltaTime();
    // Sum of DeltaTime() over all frames so far, including the current one.
    static float TimeSinceStart();
    static double TimeSinceStartAsDouble();
    // Sum of UnscaledDeltaTime() over all frames so far.
    static double UnscaledTimeSinceStart();
    // 1 during the first frame, 2 during the second...; 0 before any frame.
    static std::int64_t FrameCount();

    // Fixed frame time in seconds; 0 switches back to measured time.
    static void SetFixedFrameTime(float seconds);
    static float FixedFrameTime();

    // Starts a new frame that lasted `measuredSeconds` (ignored while a fixed
    // frame time is set). Negative or non-finite values count as 0.
    static void Advance(float measuredSeconds);
    // Starts a new frame with the fixed frame time (or 1/60 s when none is set).
    static void Advance();

    static void Reset();
};

} // namespace engine
