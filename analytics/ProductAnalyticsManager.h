#pragma once

#include <atomic>
#include <thread>

namespace analytics {

// Starts the product-analytics back end: when made, it asks the SDK to check
// its dependencies on a worker thread. The worker only stores the answer: status
// Available sets the class-wide Initialized flag; any other status is kept and
// logged as an error on the main thread by Poll() (the engine log and its
// listeners are main-thread only). The manager owns the worker and joins it when
// destroyed, so no thread outlives it. Made and destroyed on the main thread,
// before any class-wide reset of the analytics stand-ins.
class ProductAnalyticsManager {
public:
    ProductAnalyticsManager();
    ~ProductAnalyticsManager();
    ProductAnalyticsManager(const ProductAnalyticsManager&) = delete;
    ProductAnalyticsManager& operator=(const ProductAnalyticsManager&) = delete;

    // True once the back end has reported ready.
    static bool Initialized() { return s_Initialized.load(std::memory_order_acquire); }

    // Main thread, e.g. once a frame: logs a failed check once it has answered.
    void Poll();
    // Waits for the answer, then polls (tests, shut-down).
    void WaitForCheck();

    static void ResetClassWide();

private:
    static constexpr int PENDING = -1;
    static std::atomic<bool> s_Initialized;

    std::atomic<int> m_Status{PENDING};
    bool m_Reported = false;
    std::thread m_Worker;
};

} // namespace analytics
