/*
 * Checks that a statistics event with a float and an integer becomes a custom-event line with both
 * numbers intact; 75.5 is exact in binary, so the comparison can be exact.
 */
#include "analytics/EngineAnalyticsService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using analytics::EngineAnalyticsService;

TEST(EngineAnalyticsServiceTest, StatisticsCanSendTheirCustomEvent)
{
    EngineAnalyticsService::SendCustomEvent("LevelStats", {{"finishTime", 75.5f}, {"starsAchieved", 2}});
    EXPECT_EQ(
        nlohmann::ordered_json::parse(EngineAnalyticsService::Instance().Lines().back()),
        nlohmann::ordered_json::parse(
            R"({"backend":"engine","call":"CustomEvent","event":"LevelStats","data":{"finishTime":75.5,"starsAchieved":2}})"));
}

} // namespace
