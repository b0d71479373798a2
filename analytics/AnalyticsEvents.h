#pragma once

#include <cstdint>

namespace analytics {

// The level progression events; the enum name is the event's name in every back end.
enum class EAnalyticsEvent : std::int32_t { LevelStarted = 0, LevelFailed = 1, LevelComplete = 2 };

// Event parameter keys; the enum name is the key. The game fills only LevelId.
enum class EAnalyticsEventParameter : std::int32_t { LevelId = 0, LevelPlayTime = 1 };

inline const char* EAnalyticsEventName(EAnalyticsEvent event)
{
    switch (event) {
    case EAnalyticsEvent::LevelStarted:
        return "LevelStarted";
    case EAnalyticsEvent::LevelFailed:
        return "LevelFailed";
    case EAnalyticsEvent::LevelComplete:
        return "LevelComplete";
    }
    return "Unknown";
}

inline const char* EAnalyticsEventParameterName(EAnalyticsEventParameter parameter)
{
    switch (parameter) {
    case EAnalyticsEventParameter::LevelId:
        return "LevelId";
    case EAnalyticsEventParameter::LevelPlayTime:
        return "LevelPlayTime";
    }
    return "Unknown";
}

} // namespace analytics
