/*
 * Sends one level event to the back ends in a fixed order: engine service and progression, then
 * social, product and attribution. The first two need an integer level number, and the kind of
 * event picks their call; the last three take the event by name and have their own readiness
 * checks. The manager lives in a class-wide slot filled on first use, and its one field is a
 * scratch list refilled for each product event.
 */
#include "analytics/AnalyticsManager.h"

#include "analytics/AttributionService.h"
#include "analytics/EngineAnalyticsService.h"
#include "analytics/ProductAnalyticsManager.h"
#include "analytics/ProgressionAnalyticsService.h"
#include "analytics/SocialAppEventsService.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace analytics {

namespace {
// A function-local static is built on the first call, so the slot works even while other files'
// globals are still being initialised.
std::unique_ptr<AnalyticsManager>& Slot()
{
    static std::unique_ptr<AnalyticsManager> instance;
    return instance;
}
const bool registered = engine::ClassWide::Register("AnalyticsManager", &AnalyticsManager::ResetClassWide);
} // namespace

AnalyticsManager& AnalyticsManager::Instance()
{
    if (!Slot()) {
        Slot() = std::make_unique<AnalyticsManager>();
    }
    return *Slot();
}

// Destroys the manager, so references from an earlier Instance() call dangle; the next call builds
// a new one.
void AnalyticsManager::ResetClassWide()
{
    Slot().reset();
}

void AnalyticsManager::SendAnalyticsEvent(EAnalyticsEvent event, const EventData& data)
{
    const std::string name = EAnalyticsEventName(event);

    const EventData::Value* levelId = data.Find(EAnalyticsEventParameterName(EAnalyticsEventParameter::LevelId));
    // get_if gives null for a text or a float, so a LevelId of the wrong type takes the same path
    // as a missing one. A LevelId of 7 goes on as the number 7 to the engine service and as the
    // text "7" to progression.
    const std::int32_t* level = levelId ? std::get_if<std::int32_t>(levelId) : nullptr;
    if (level == nullptr) {
        // Without a level number the level events cannot be formed; the other
        // back ends still hear the event.
        engine::Log::Warning("Analytics event " + name + " has no integer LevelId; the level events are skipped");
    } else {
        auto& engineService = EngineAnalyticsService::Instance();
        auto& progression = ProgressionAnalyticsService::Instance();
        using Status = ProgressionAnalyticsService::EProgressionStatus;
        const std::string levelText = std::to_string(*level);
        switch (event) {
        case EAnalyticsEvent::LevelComplete:
            engineService.LevelComplete(*level, data);
            progression.AddProgressionEvent(Status::Complete, levelText);
            break;
        case EAnalyticsEvent::LevelFailed:
            engineService.LevelFail(*level, data);
            progression.AddProgressionEvent(Status::Fail, levelText);
            break;
        case EAnalyticsEvent::LevelStarted:
            engineService.LevelStart(*level, data);
            progression.AddProgressionEvent(Status::Start, levelText);
            break;
        }
    }

    if (auto& social = SocialAppEventsService::Instance(); social.IsInitialized()) {
        social.LogAppEvent(name, std::nullopt, data);
    }

    if (ProductAnalyticsManager::Initialized()) {
        // The list still holds the previous event's entries.
        productAnalyticsData.clear();
        for (const auto& [key, value] : data) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                productAnalyticsData.push_back({key, *text});
            } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
                // Integers are widened to 64 bits; a float matches neither branch and is left out.
                productAnalyticsData.push_back({key, static_cast<std::int64_t>(*number)});
            }
        }
        ProductAnalyticsService::Instance().LogEvent(name, productAnalyticsData);
    }

    if (auto& attribution = AttributionService::Instance(); attribution.IsEnabled()) {
        attribution.TrackEvent(name);
    }
}

} // namespace analytics
