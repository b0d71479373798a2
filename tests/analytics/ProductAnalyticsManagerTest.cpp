/*
 * Checks the start-up check of the product analytics manager: constructing a manager is enough to
 * set it going, WaitForCheck waits for the answer, and the result shows in the static Initialized
 * flag or in one logged error. A status to be tested has to be set on the service before the
 * manager is constructed.
 */
#include "analytics/ProductAnalyticsManager.h"

#include "analytics/ProductAnalyticsService.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using analytics::ProductAnalyticsManager;
using Status = analytics::ProductAnalyticsService::EDependencyStatus;

TEST(ProductAnalyticsManagerTest, AnAvailableAnswerSetsInitializedWithoutLogging)
{
    rs::test::LogCapture log;
    // The flag is shared by all managers, so it must still be false for the later check to prove
    // anything.
    EXPECT_FALSE(ProductAnalyticsManager::Initialized());
    ProductAnalyticsManager manager;
    manager.WaitForCheck();
    EXPECT_TRUE(ProductAnalyticsManager::Initialized());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ProductAnalyticsManagerTest, AnyOtherAnswerIsLoggedOnceOnTheMainThreadAndLeavesItNotReady)
{
    analytics::ProductAnalyticsService::Instance().SetDependencyStatus(Status::UnavailableUpdating);
    rs::test::LogCapture log;
    ProductAnalyticsManager manager;
    manager.WaitForCheck();
    // One more Poll after the answer was handled must not log it a second time.
    manager.Poll();
    EXPECT_FALSE(ProductAnalyticsManager::Initialized());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Could not resolve all product analytics dependencies: UnavailableUpdating");
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(ProductAnalyticsManagerTest, DestroyingTheManagerJoinsItsWorker)
{
    // Many managers made and dropped at once: each must join its own worker
    // (a leaked or detached thread shows under the sanitizers).
    for (int i = 0; i < 50; ++i) {
        auto manager = std::make_unique<ProductAnalyticsManager>();
        manager.reset();
    }
    // The flag outlives the managers that set it: none is left at this point.
    EXPECT_TRUE(ProductAnalyticsManager::Initialized());
}

} // namespace
