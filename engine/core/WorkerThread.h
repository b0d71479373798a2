#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One background thread that runs posted jobs one at a time, in the order
// they were posted. Optionally it also has an idle job, run whenever no job
// has been posted for a period and at once after Poke(): a worker that keeps
// buffers topped up polls with it.
//
// The owner holds it by value; the thread starts in the constructor and the
// destructor stops it: the job in hand runs to its end (a long job may watch
// Stopping() and end early), the jobs still queued are dropped without
// running, and the thread is joined. It must never be destroyed from one of
// its own jobs.
//
// A job that throws does not end the thread or the program: the worker goes
// on with the next job and keeps the exception for its owner, who takes it
// with TakeFailures() on its own thread and reports it there (the engine log
// is not for other threads).
class WorkerThread {
public:
    using Job = std::function<void()>;

    // Failures kept between two TakeFailures(); later ones are only counted.
    static constexpr std::size_t MAX_KEPT_FAILURES = 16;

    WorkerThread();
    WorkerThread(std::chrono::milliseconds idlePeriod, Job idleJob);
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues `job` after every job posted before it. Any thread.
    void Post(Job job);
    // Runs the idle job as soon as the jobs queued before are done (once for
    // any number of pokes in the meantime). Any thread; never allocates.
    void Poke();
    // True once the destructor has begun: a long job may end early.
    bool Stopping() const;

    // The exceptions that escaped jobs since the last call, oldest first
    // (at most MAX_KEPT_FAILURES of them). Any thread.
    std::vector<std::exception_ptr> TakeFailures();
    // Every job that threw since the start, kept or not.
    std::size_t FailureCount() const;

private:
    void Run();
    void RunGuarded(const Job& job);

    const std::chrono::milliseconds m_IdlePeriod{0};
    const Job m_IdleJob;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    // Guarded by m_Mutex.
    std::deque<Job> m_Queue;
    bool m_Stop = false;
    bool m_Poked = false;
    std::vector<std::exception_ptr> m_Failures;
    std::size_t m_FailureCount = 0;

    // Last, so everything the thread touches exists before it starts.
    std::thread m_Thread;
};

} // namespace engine
