/*
 * Runs posted jobs on one background thread. Post, Poke and the destructor change state under
 * m_Mutex and then signal m_Wake; Run sleeps on it, picks one piece of work under the lock and
 * runs it unlocked through RunGuarded, which stores what a job throws.
 */
#include "engine/core/WorkerThread.h"

#include <utility>

namespace engine {

WorkerThread::WorkerThread() : m_Thread([this] { Run(); }) {}

WorkerThread::WorkerThread(std::chrono::milliseconds idlePeriod, Job idleJob)
    : m_IdlePeriod(idlePeriod), m_IdleJob(std::move(idleJob)), m_Thread([this] { Run(); })
{
}

WorkerThread::~WorkerThread()
{
    {
        // Set under the lock so the change cannot slip between the worker's test and its wait,
        // which would lose the wake-up.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
    // The jobs left in the queue are destroyed here with it, on the owner's
    // thread, never run.
}

void WorkerThread::Post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue.push_back(std::move(job));
    }
    m_Wake.notify_one();
}

void WorkerThread::Poke()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Poked = true;
    }
    m_Wake.notify_one();
}

bool WorkerThread::Stopping() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Stop;
}

std::vector<std::exception_ptr> WorkerThread::TakeFailures()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::exchange(m_Failures, {});
}

std::size_t WorkerThread::FailureCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_FailureCount;
}

void WorkerThread::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            const auto ready = [this] { return m_Stop || !m_Queue.empty() || (m_IdleJob && m_Poked); };
            if (m_IdleJob) {
                // A timeout runs the idle job as a poke would.
                if (!m_Wake.wait_for(lock, m_IdlePeriod, ready)) {
                    m_Poked = true;
                }
            } else {
                m_Wake.wait(lock, ready);
            }
            // Tested before the queue, so stopping wins over jobs still waiting.
            if (m_Stop) {
                return;
            }
            // Posted jobs go first; a pending poke stays set until the queue is empty.
            if (!m_Queue.empty()) {
                job = std::move(m_Queue.front());
                m_Queue.pop_front();
            } else {
                // Cleared before the idle job runs, so a poke during that run causes another one.
                m_Poked = false;
            }
        }
        // The lock is released by now, so a job may itself call Post, Poke or Stopping without
        // deadlock.
        if (job) {
            RunGuarded(job);
        } else {
            RunGuarded(m_IdleJob);
        }
    }
}

void WorkerThread::RunGuarded(const Job& job)
{
    try {
        job();
    } catch (...) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_FailureCount;
        if (m_Failures.size() < MAX_KEPT_FAILURES) {
            m_Failures.push_back(std::current_exception());
        }
    }
}

} // namespace engine
