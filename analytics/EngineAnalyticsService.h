#pragma once

#include "analytics/AnalyticsBackend.h"
#include "analytics/EventData.h"

#include <string>

namespace analytics {

// Stand-in for the engine's own analytics service: the standard level events
// and named custom events. Class-wide (Instance()); the statistics code sends
// "LevelStats" through CustomEvent, the log forwarder its "log.*" events.
class EngineAnalyticsService : public AnalyticsBackend {
public:
    static EngineAnalyticsService& Instance();

    void LevelStart(int levelNumber, const EventData& data);
    void LevelFail(int levelNumber, const EventData& data);
    void LevelComplete(int levelNumber, const EventData& data);
    void CustomEvent(const std::string& name, const EventData& data);

    // Shorthand for Instance().CustomEvent(name, data).
    static void SendCustomEvent(const std::string& name, const EventData& data) { Instance().CustomEvent(name, data); }

    static void ResetClassWide();

    EngineAnalyticsService() : AnalyticsBackend("engine") {}

private:
    void LevelEvent(const char* call, int levelNumber, const EventData& data);
};

} // namespace analytics
