/*
 * Subscribes to the engine log on construction and turns each message that is not a plain log line
 * into a custom event of the engine analytics service.
 */
#include "analytics/AnalyticsLogger.h"

#include "analytics/EngineAnalyticsService.h"
#include "engine/core/Log.h"

#include <string>

namespace analytics {

AnalyticsLogger::AnalyticsLogger()
{
    m_Subscription = engine::Subscribe(
        engine::Log::OnMessage(), [](const std::string& text, const std::string& trace, engine::ELogType type) {
            // Plain lines stop here, so ordinary logging adds nothing to the journal.
            if (type == engine::ELogType::Log) {
                return;
            }
            EngineAnalyticsService::Instance().CustomEvent(std::string("log.") + engine::LogTypeName(type),
                                                           EventData{{"logString", text}, {"stackTrace", trace}});
        });
}

} // namespace analytics
