/*
 * Keeps one class-wide attribution service that writes its start and its events through the base
 * class's Record and answers id requests with fixed local texts. Start switches IsEnabled on,
 * which AnalyticsManager checks before it tracks; TrackEvent itself does not check.
 */
#include "analytics/AttributionService.h"

#include "engine/core/ClassWide.h"

#include <memory>

namespace analytics {

namespace {
std::unique_ptr<AttributionService>& Slot()
{
    static std::unique_ptr<AttributionService> instance;
    return instance;
}
const bool registered = engine::ClassWide::Register("AttributionService", &AttributionService::ResetClassWide);
} // namespace

AttributionService& AttributionService::Instance()
{
    if (!Slot()) {
        Slot() = std::make_unique<AttributionService>();
    }
    return *Slot();
}

// Dropping the instance also drops its enabled flag and in-memory lines, so the next one must be
// started again.
void AttributionService::ResetClassWide()
{
    Slot().reset();
}

void AttributionService::Start(const Config& config)
{
    m_Enabled = true;
    Record({{"call", "Start"},
            {"appToken", config.appToken},
            {"environment", config.environment == EEnvironment::Production ? "Production" : "Sandbox"},
            {"logLevel", config.logLevel},
            {"sendInBackground", config.sendInBackground}});
}

void AttributionService::TrackEvent(const std::string& eventToken)
{
    Record({{"call", "TrackEvent"}, {"eventToken", eventToken}});
}

std::string AttributionService::GetAdid() const
{
    return "local-device-id";
}

void AttributionService::GetAdvertisingId(const std::function<void(const std::string&)>& done) const
{
    // Calling an empty std::function would throw; a set one runs before this method returns.
    if (done) {
        done("local-advertising-id");
    }
}

} // namespace analytics
