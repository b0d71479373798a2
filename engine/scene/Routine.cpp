/*
 * Turns each co_await into a WaitState in the coroutine's promise, which the scheduler reads once
 * the coroutine has suspended. Every overload starts from a fresh state, so nothing of the
 * previous wait is left over.
 */
#include "engine/scene/Routine.h"

#include "engine/app/Time.h"

namespace engine {

using Suspend = Routine::Suspend;

Suspend Routine::promise_type::await_transform(WaitFrame)
{
    wait = WaitState{};
    wait.kind = EWait::Frame;
    return {};
}

Suspend Routine::promise_type::await_transform(WaitSeconds w)
{
    wait = WaitState{};
    wait.kind = EWait::Seconds;
    // The deadline is fixed when the wait begins: 0.5 s asked for at 2.0 s gives 2.5.
    wait.resumeAt = Time::TimeSinceStartAsDouble() + static_cast<double>(w.seconds);
    return {};
}

Suspend Routine::promise_type::await_transform(WaitUntil w)
{
    wait = WaitState{};
    wait.kind = EWait::Until;
    wait.predicate = std::move(w.predicate);
    return {};
}

Suspend Routine::promise_type::await_transform(WaitWhile w)
{
    wait = WaitState{};
    wait.kind = EWait::While;
    wait.predicate = std::move(w.predicate);
    return {};
}

Suspend Routine::promise_type::await_transform(Routine child)
{
    wait = WaitState{};
    wait.kind = EWait::Child;
    // Released, or the parameter's destructor would free the child before it ever ran.
    wait.child = child.Release();
    return {};
}

Suspend Routine::promise_type::await_transform(std::shared_ptr<IWaitObject> object)
{
    wait = WaitState{};
    wait.kind = EWait::Object;
    // Read before the move below empties the pointer.
    wait.object = object.get();
    wait.ownedObject = std::move(object);
    return {};
}

Suspend Routine::promise_type::await_transform(IWaitObject& object)
{
    wait = WaitState{};
    wait.kind = EWait::Object;
    wait.object = &object;
    return {};
}

} // namespace engine
