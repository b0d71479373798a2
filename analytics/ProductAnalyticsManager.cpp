/*
 * Runs the product-analytics dependency check on a worker thread and publishes the answer through
 * two atomics. The worker writes s_Initialized and m_Status; Poll, on the main thread, reads
 * m_Status and logs a failure.
 */
#include "analytics/ProductAnalyticsManager.h"

#include "analytics/ProductAnalyticsService.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"

#include <string>

namespace analytics {

std::atomic<bool> ProductAnalyticsManager::s_Initialized{false};

namespace {
const bool registered =
    engine::ClassWide::Register("ProductAnalyticsManager", &ProductAnalyticsManager::ResetClassWide);
} // namespace

ProductAnalyticsManager::ProductAnalyticsManager()
{
    // Taken on the main thread: the worker must not create the class-wide service.
    ProductAnalyticsService& service = ProductAnalyticsService::Instance();
    // The lambda holds a plain reference, so the service must outlive the worker.
    m_Worker = std::thread([this, &service] {
        const auto status = service.CheckDependencies();
        if (status == ProductAnalyticsService::EDependencyStatus::Available) {
            s_Initialized.store(true, std::memory_order_release);
        }
        // Stored after the flag, so once Poll sees the status of a successful check, the flag is
        // visible too.
        m_Status.store(static_cast<int>(status), std::memory_order_release);
    });
}

ProductAnalyticsManager::~ProductAnalyticsManager()
{
    // Destroying a joinable std::thread ends the program; after WaitForCheck there is nothing left
    // to join.
    if (m_Worker.joinable()) {
        m_Worker.join();
    }
}

void ProductAnalyticsManager::Poll()
{
    const int status = m_Status.load(std::memory_order_acquire);
    // The status stays PENDING until the worker answers, and m_Reported keeps repeated polls from
    // logging the same failure again.
    if (status == PENDING || m_Reported) {
        return;
    }
    m_Reported = true;
    const auto s = static_cast<ProductAnalyticsService::EDependencyStatus>(status);
    if (s != ProductAnalyticsService::EDependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all product analytics dependencies: ") +
                           ProductAnalyticsService::DependencyStatusName(s));
    }
}

void ProductAnalyticsManager::WaitForCheck()
{
    if (m_Worker.joinable()) {
        m_Worker.join();
    }
    Poll();
}

void ProductAnalyticsManager::ResetClassWide()
{
    // Clears only the shared flag; a living manager keeps its status and does not set the flag
    // again.
    s_Initialized.store(false);
}

} // namespace analytics
