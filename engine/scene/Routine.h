#pragma once

#include "engine/scene/WaitObjects.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A resumable per-frame routine: the return type of a C++20 coroutine that
// co_awaits WaitFrame, WaitSeconds, WaitUntil, WaitWhile, an IWaitObject or
// another Routine (which then runs as a child, and the caller goes on when it
// has finished). A Routine does nothing until it is handed to a
// RoutineScheduler (Component::StartRoutine or Scene::StartRoutine), which owns
// it from then on; the scheduler runs it at once up to its first wait. A
// Routine that is never started is destroyed without running. Never resumed by
// anything but its scheduler.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class EWait { None, Frame, Seconds, Until, While, Object, Child };

    // What the routine waits for; read by the scheduler after each suspension.
    struct WaitState {
        EWait kind = EWait::None;
        double resumeAt = 0.0;
        std::function<bool()> predicate;
        IWaitObject* object = nullptr;
        std::shared_ptr<IWaitObject> ownedObject;
        Handle child;              // a child routine to start, taken over by the scheduler
        std::uint64_t childId = 0; // the running child, once started
    };

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type()
        {
            if (wait.child) {
                wait.child.destroy();
            }
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Suspend await_transform(WaitFrame);
        Suspend await_transform(WaitSeconds w);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(Routine child);
        Suspend await_transform(std::shared_ptr<IWaitObject> object);
        Suspend await_transform(IWaitObject& object);
        // A temporary wait object is kept alive for the length of the wait.
        template <class T>
        requires std::derived_from<std::remove_cvref_t<T>, IWaitObject> &&(!std::is_lvalue_reference_v<T>)Suspend
            await_transform(T&& object)
        {
            return await_transform(
                std::shared_ptr<IWaitObject>(std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(object))));
        }
    };

    Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    // Hands the coroutine over; the caller destroys it from now on.
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    void Destroy()
    {
        if (m_Handle) {
            m_Handle.destroy();
            m_Handle = {};
        }
    }

    Handle m_Handle;
};

// Names one started routine for StopRoutine / IsRunning; 0 names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
