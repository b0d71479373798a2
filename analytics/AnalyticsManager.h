#pragma once

#include "analytics/AnalyticsEvents.h"
#include "analytics/EventData.h"
#include "analytics/ProductAnalyticsService.h"

#include <vector>

namespace analytics {

// The single entry of the game's analytics: one call fans a level event out to
// every back end that is ready (the engine service and progression analytics
// always; social app events, product analytics and attribution when each has
// started). A back end that is not ready is skipped silently; the call never
// fails. Class-wide (Instance()), main thread only.
class AnalyticsManager {
public:
    static AnalyticsManager& Instance();

    void SendAnalyticsEvent(EAnalyticsEvent event, const EventData& data);

    static void ResetClassWide();

private:
    // Reused for every product-analytics event.
    std::vector<ProductAnalyticsService::Parameter> productAnalyticsData;
};

} // namespace analytics
