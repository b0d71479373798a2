#pragma once

#include <functional>
#include <utility>

namespace engine {

// The things a routine can wait for, used as `co_await WaitFrame{}` and so on
// inside a function returning engine::Routine. Every wait is checked first in
// the routine step of the next frame, so even a wait that is already over
// (WaitSeconds{0}, a WaitUntil whose condition holds) takes one frame.

// Resumes in the next frame's routine step.
struct WaitFrame {};

// Resumes in the first routine step at which at least `seconds` of engine time
// (Time::TimeSinceStart) have passed since the wait began.
struct WaitSeconds {
    float seconds = 0.0f;
};

// Resumes in the first routine step at which the predicate answers true.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

// Resumes in the first routine step at which the predicate answers false.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

// Something else a routine can wait for (an audio fade, a loading job):
// `co_await object` keeps the routine suspended while KeepWaiting() answers
// true, asked once per routine step. Awaiting an lvalue keeps a reference (the
// object must outlive the wait); awaiting a temporary or a shared_ptr keeps the
// object alive until the wait ends.
class IWaitObject {
public:
    virtual ~IWaitObject() = default;
    virtual bool KeepWaiting() = 0;
};

} // namespace engine
