#pragma once

#include "analytics/AnalyticsBackend.h"
#include "analytics/EventData.h"

#include <functional>
#include <optional>
#include <string>

namespace analytics {

// Stand-in for the social network's app-events SDK: initialisation with a
// completion step, app activation and named app events with an optional value
// to sum. Class-wide (Instance()).
class SocialAppEventsService : public AnalyticsBackend {
public:
    static SocialAppEventsService& Instance();

    bool IsInitialized() const { return m_Initialized; }
    // Initialises and then runs `onInitComplete` (if any).
    void Init(const std::function<void()>& onInitComplete = {});
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const EventData& parameters);

    static void ResetClassWide();

    SocialAppEventsService() : AnalyticsBackend("social") {}

private:
    bool m_Initialized = false;
};

} // namespace analytics
