/*
 * Writes level and custom events as journal lines of the engine back end. The three level methods
 * differ only in the call name they give LevelEvent, which, like CustomEvent, passes its fields to
 * the base class's Record. PlayerStatisticsReader reads these lines back, so the key and call
 * names must match on both sides.
 */
#include "analytics/EngineAnalyticsService.h"

#include "engine/core/ClassWide.h"

#include <memory>

namespace analytics {

namespace {
std::unique_ptr<EngineAnalyticsService>& Slot()
{
    static std::unique_ptr<EngineAnalyticsService> instance;
    return instance;
}
const bool registered = engine::ClassWide::Register("EngineAnalyticsService", &EngineAnalyticsService::ResetClassWide);
} // namespace

EngineAnalyticsService& EngineAnalyticsService::Instance()
{
    if (!Slot()) {
        Slot() = std::make_unique<EngineAnalyticsService>();
    }
    return *Slot();
}

// Frees the in-memory lines; those already appended to the journal file stay.
void EngineAnalyticsService::ResetClassWide()
{
    Slot().reset();
}

void EngineAnalyticsService::LevelEvent(const char* call, int levelNumber, const EventData& data)
{
    Record({{"call", call}, {"level", levelNumber}, {"data", data.ToJson()}});
}

void EngineAnalyticsService::LevelStart(int levelNumber, const EventData& data)
{
    LevelEvent("LevelStart", levelNumber, data);
}
void EngineAnalyticsService::LevelFail(int levelNumber, const EventData& data)
{
    LevelEvent("LevelFail", levelNumber, data);
}
void EngineAnalyticsService::LevelComplete(int levelNumber, const EventData& data)
{
    LevelEvent("LevelComplete", levelNumber, data);
}
void EngineAnalyticsService::CustomEvent(const std::string& name, const EventData& data)
{
    Record({{"call", "CustomEvent"}, {"event", name}, {"data", data.ToJson()}});
}

} // namespace analytics
