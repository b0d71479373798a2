/*
 * Checks a worker that runs posted jobs one by one on its own thread, with an optional idle job
 * run by a poke or a period. Most tests post jobs, call Drain to wait for them, and only then read
 * what the jobs wrote. Exceptions thrown by jobs are collected by the worker and taken out by the
 * owner. Locals captured by reference are declared before the worker, so its destructor joins the
 * thread while they still exist.
 */
#include "engine/core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::WorkerThread;

namespace {

// Blocks until every job posted to `worker` before it has run.
void Drain(WorkerThread& worker)
{
    // Jobs run in posting order, so once this one has run the earlier ones are done. The promise
    // also makes their writes visible to the waiting thread.
    std::promise<void> done;
    worker.Post([&] { done.set_value(); });
    done.get_future().wait();
}

// Rethrowing is the way to look inside an exception_ptr; anything not derived from std::exception
// gives "?".
std::string Message(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

} // namespace

TEST(WorkerThreadTest, RunsJobsOneAtATimeInPostingOrderOffTheCallersThread)
{
    WorkerThread worker;
    std::vector<int> order; // touched only by the worker until Drain returns
    std::atomic<int> running{0};
    bool overlapped = false;
    bool onCaller = false;
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 200; ++i) {
        worker.Post([&, i] {
            // fetch_add returns the count before adding, so any value but 0 means another job was
            // still running.
            overlapped = overlapped || running.fetch_add(1) != 0;
            onCaller = onCaller || std::this_thread::get_id() == caller;
            order.push_back(i);
            running.fetch_sub(1);
        });
    }
    Drain(worker);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onCaller);
}

TEST(WorkerThreadTest, DestroyingItFinishesTheJobInHandAndDropsTheQueuedOnesUnrun)
{
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    std::atomic<int> queuedRan{0};
    // Held by the queued jobs: when they are dropped it must be released.
    auto token = std::make_shared<int>(0);
    {
        WorkerThread worker;
        // Runs until the worker is told to stop, which keeps the 50 jobs posted after it in the
        // queue for the whole test.
        worker.Post([&] {
            started = true;
            while (!worker.Stopping()) {
                std::this_thread::yield();
            }
            sawStop = true;
        });
        for (int i = 0; i < 50; ++i) {
            worker.Post([&, token] { ++queuedRan; });
        }
        // Without this wait the worker could be destroyed before the first job began, and that job
        // might then be dropped like the others. Leaving the block runs the destructor.
        while (!started) {
            std::this_thread::yield();
        }
    }
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(queuedRan, 0);
    // Only the local pointer is left: the dropped jobs were destroyed along with their 50 copies.
    EXPECT_EQ(token.use_count(), 1);
}

TEST(WorkerThreadTest, DestroyingAnIdleOrNeverUsedWorkerJoinsAtOnce)
{
    {
        WorkerThread never;
    }
    {
        WorkerThread used;
        Drain(used);
    }
    {
        // The period is a minute, so joining at once means the destructor has to wake the thread
        // from its wait.
        WorkerThread polling(std::chrono::milliseconds(60000), [] {});
    }
    SUCCEED();
}

TEST(WorkerThreadTest, AThrowingJobIsKeptForTheOwnerAndLaterJobsStillRun)
{
    WorkerThread worker;
    std::vector<int> ran;
    worker.Post([&] { ran.push_back(1); });
    worker.Post([] { throw std::runtime_error("first fault"); });
    worker.Post([&] { ran.push_back(2); });
    worker.Post([] { throw 42; }); // not a std::exception
    worker.Post([&] { ran.push_back(3); });
    Drain(worker);
    // Jobs 2 and 3 ran after a throw, so neither fault ended the thread.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    const auto failures = worker.TakeFailures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(Message(failures[0]), "first fault");
    EXPECT_THROW(std::rethrow_exception(failures[1]), int);
    EXPECT_TRUE(worker.TakeFailures().empty()) << "a failure is handed over once";
    // The count is a running total; taking the failures does not lower it.
    EXPECT_EQ(worker.FailureCount(), 2u);
}

TEST(WorkerThreadTest, FailuresBeyondTheKeptNumberAreCountedNotKept)
{
    WorkerThread worker;
    // Nine more than are kept: the list stops at the limit, while the count goes on to the total.
    const std::size_t total = WorkerThread::MAX_KEPT_FAILURES + 9;
    for (std::size_t i = 0; i < total; ++i) {
        worker.Post([i] { throw std::runtime_error(std::to_string(i)); });
    }
    Drain(worker);
    const auto failures = worker.TakeFailures();
    ASSERT_EQ(failures.size(), WorkerThread::MAX_KEPT_FAILURES);
    EXPECT_EQ(Message(failures.front()), "0") << "the oldest are the ones kept";
    EXPECT_EQ(worker.FailureCount(), total);
}

TEST(WorkerThreadTest, TheIdleJobRunsOnAPokeAfterTheQueuedJobsAndOnItsPeriod)
{
    // A period far beyond the test: only pokes can run it here.
    std::atomic<int> idleRuns{0};
    std::vector<std::string> log;
    // The idle job writes the log on the worker thread while the test reads it here, so both sides
    // take this lock.
    std::mutex logMutex;
    auto note = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(logMutex);
        log.push_back(what);
    };
    std::promise<void> poked;
    WorkerThread worker(std::chrono::milliseconds(60000), [&] {
        note("idle");
        // The promise may be set only once, as a second set_value throws, so later idle runs skip
        // it.
        if (++idleRuns == 1) {
            poked.set_value();
        }
    });
    worker.Post([&] { note("job"); });
    worker.Poke();
    worker.Poke(); // one run for pokes that come together
    poked.get_future().wait();
    Drain(worker);
    {
        std::lock_guard<std::mutex> lock(logMutex);
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "job");
        EXPECT_EQ(log[1], "idle");
    }

    std::atomic<int> ticks{0};
    std::promise<void> ticked;
    WorkerThread polling(std::chrono::milliseconds(1), [&] {
        // Equality, not >=, keeps later ticks from setting the promise again.
        if (++ticks == 3) {
            ticked.set_value();
        }
    });
    ticked.get_future().wait(); // never poked: the period alone runs it
    EXPECT_GE(ticks, 3);
}

TEST(WorkerThreadTest, AThrowingIdleJobIsKeptAndTheWorkerGoesOn)
{
    std::atomic<int> runs{0};
    WorkerThread worker(std::chrono::milliseconds(60000), [&] {
        ++runs;
        throw std::runtime_error("idle fault");
    });
    worker.Poke();
    // Waits for the fault itself to be recorded. The idle job runs after queued jobs, so a Drain
    // would not prove that it had run.
    while (worker.FailureCount() == 0) {
        std::this_thread::yield();
    }
    std::atomic<bool> after{false};
    worker.Post([&] { after = true; });
    Drain(worker);
    EXPECT_TRUE(after);
    const auto failures = worker.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(Message(failures[0]), "idle fault");
}
