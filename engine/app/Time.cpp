/*
 * Holds one shared set of clocks that Advance moves on by one frame and the getters read. Between
 * two calls of Advance the frame's times stay the same for every reader.
 */
#include "engine/app/Time.h"

#include "engine/core/ClassWide.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Clocks {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float fixedFrameTime = 0.0f;
    // Clocks when the fixed frame time was set: fixed-step time is computed
    // from them by multiplication, which keeps long runs exact.
    double fixedBaseTime = 0.0;
    double fixedBaseUnscaledTime = 0.0;
    std::int64_t fixedBaseFrame = 0;
};

Clocks& State()
{
    static Clocks clocks;
    return clocks;
}

const bool registered = ClassWide::Register("Time", [] { Time::Reset(); });

} // namespace

float Time::DeltaTime()
{
    return State().deltaTime;
}
float Time::UnscaledDeltaTime()
{
    return State().unscaledDeltaTime;
}
float Time::TimeSinceStart()
{
    // Narrowing costs precision in long runs: from 131072 s (about 36 hours) neighbouring floats
    // are 1/64 s apart. The double version avoids that.
    return static_cast<float>(State().time);
}
double Time::TimeSinceStartAsDouble()
{
    return State().time;
}
double Time::UnscaledTimeSinceStart()
{
    return State().unscaledTime;
}
std::int64_t Time::FrameCount()
{
    return State().frameCount;
}

void Time::SetFixedFrameTime(float seconds)
{
    Clocks& c = State();
    // Zero, negative, infinite and NaN values all select measured time.
    c.fixedFrameTime = (std::isfinite(seconds) && seconds > 0.0f) ? seconds : 0.0f;
    // Rebasing on the current clocks keeps time continuous when the step changes in mid-run.
    c.fixedBaseTime = c.time;
    c.fixedBaseUnscaledTime = c.unscaledTime;
    c.fixedBaseFrame = c.frameCount;
}

float Time::FixedFrameTime()
{
    return State().fixedFrameTime;
}

void Time::Advance(float measuredSeconds)
{
    Clocks& c = State();
    float raw = c.fixedFrameTime > 0.0f ? c.fixedFrameTime : measuredSeconds;
    if (!std::isfinite(raw) || raw < 0.0f) {
        raw = 0.0f;
    }
    c.unscaledDeltaTime = raw;
    c.deltaTime = std::min(raw, MAX_DELTA_TIME);
    // Counted before the multiplication below, so the first frame after the base contributes one
    // step.
    ++c.frameCount;
    if (c.fixedFrameTime > 0.0f) {
        const auto frames = static_cast<double>(c.frameCount - c.fixedBaseFrame);
        // With a step of 0.25 s, four frames add 4 × 0.1 = 0.4 s to time, because the step is
        // clamped, and 4 × 0.25 = 1 s to unscaledTime.
        c.time = c.fixedBaseTime + frames * static_cast<double>(c.deltaTime);
        c.unscaledTime = c.fixedBaseUnscaledTime + frames * static_cast<double>(raw);
    } else {
        c.time += c.deltaTime;
        c.unscaledTime += raw;
    }
}

void Time::Advance()
{
    Advance(State().fixedFrameTime > 0.0f ? State().fixedFrameTime : 1.0f / 60.0f);
}

void Time::Reset()
{
    State() = Clocks{};
}

} // namespace engine
