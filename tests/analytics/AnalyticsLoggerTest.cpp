/*
 * Checks that an AnalyticsLogger turns log lines into custom events of the engine back end for as
 * long as it lives. The tests never call the logger: constructing it is enough. Both look at the
 * shared service's whole list of lines, so they need it empty at the start.
 */
#include "analytics/AnalyticsLogger.h"

#include "analytics/EngineAnalyticsService.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using analytics::EngineAnalyticsService;

TEST(AnalyticsLoggerTest, PlainLinesAreIgnoredAndOthersBecomeLogEvents)
{
    analytics::AnalyticsLogger logger;
    engine::Log::Info("just info");
    EXPECT_TRUE(EngineAnalyticsService::Instance().Lines().empty());

    struct Case {
        engine::ELogType type;
        const char* event;
    };
    const Case cases[] = {{engine::ELogType::Warning, "log.warning"},
                          {engine::ELogType::Error, "log.error"},
                          {engine::ELogType::Exception, "log.exception"},
                          {engine::ELogType::Assert, "log.assert"}};
    for (const auto& c : cases) {
        engine::Log::Write(c.type, "text", "at frame 3");
        const auto line = nlohmann::ordered_json::parse(EngineAnalyticsService::Instance().Lines().back());
        // Ordered JSON compares key order too, so this pins the layout of the line as well as its
        // values.
        EXPECT_EQ(line, nlohmann::ordered_json::parse(
                            std::string(R"({"backend":"engine","call":"CustomEvent","event":")") + c.event +
                            R"(","data":{"logString":"text","stackTrace":"at frame 3"}})"));
    }
    // Four cases, four lines: the plain one above added none.
    EXPECT_EQ(EngineAnalyticsService::Instance().Lines().size(), 4u);
}

TEST(AnalyticsLoggerTest, StopsForwardingWhenDestroyed)
{
    {
        analytics::AnalyticsLogger logger;
    }
    engine::Log::Warning("after");
    EXPECT_TRUE(EngineAnalyticsService::Instance().Lines().empty());
}

} // namespace
