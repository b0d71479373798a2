/*
 * Records the start of progression analytics and its progression events through one shared
 * instance. The slot is filled on demand and emptied by the registered reset, which also forgets
 * that Initialize() ran, since the flag lives in the object.
 */
#include "analytics/ProgressionAnalyticsService.h"

#include "engine/core/ClassWide.h"

#include <memory>

namespace analytics {

namespace {
std::unique_ptr<ProgressionAnalyticsService>& Slot()
{
    static std::unique_ptr<ProgressionAnalyticsService> instance;
    return instance;
}
const bool registered =
    engine::ClassWide::Register("ProgressionAnalyticsService", &ProgressionAnalyticsService::ResetClassWide);
} // namespace

ProgressionAnalyticsService& ProgressionAnalyticsService::Instance()
{
    if (!Slot()) {
        Slot() = std::make_unique<ProgressionAnalyticsService>();
    }
    return *Slot();
}

void ProgressionAnalyticsService::ResetClassWide()
{
    // Destroys the object, so a reference kept from an earlier Instance() call must not be used
    // afterwards.
    Slot().reset();
}

void ProgressionAnalyticsService::Initialize()
{
    // A second call is not refused: the flag stays set and another Initialize is recorded.
    m_Initialized = true;
    Record({{"call", "Initialize"}});
}

void ProgressionAnalyticsService::AddProgressionEvent(EProgressionStatus status, const std::string& progression)
{
    Record({{"call", "ProgressionEvent"}, {"status", static_cast<int>(status)}, {"progression", progression}});
}

} // namespace analytics
