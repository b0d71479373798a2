/*
 * Passes the first run on to the shared progression service, which Instance() makes if needed.
 */
#include "analytics/ProgressionAnalyticsManager.h"

#include "analytics/ProgressionAnalyticsService.h"

namespace analytics {

void ProgressionAnalyticsManager::FirstRun()
{
    ProgressionAnalyticsService::Instance().Initialize();
}

} // namespace analytics
