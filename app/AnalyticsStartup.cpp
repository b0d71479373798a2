#include "app/AnalyticsStartup.h"

#include "analytics/AnalyticsLogger.h"
#include "analytics/ProductAnalyticsManager.h"
#include "analytics/ProgressionAnalyticsManager.h"
#include "analytics/SocialAppEventsManager.h"

namespace app {

AnalyticsStartup::AnalyticsStartup() = default;
AnalyticsStartup::~AnalyticsStartup() = default;

void AnalyticsStartup::Awake()
{
    // The forwarder first, so that whatever the start-ups log is reported.
    m_Logger = std::make_unique<analytics::AnalyticsLogger>();
    m_Social = std::make_unique<analytics::SocialAppEventsManager>();
    m_Attribution = std::make_unique<analytics::AttributionManager>(attribution);
    m_Product = std::make_unique<analytics::ProductAnalyticsManager>();
    m_Progression = std::make_unique<analytics::ProgressionAnalyticsManager>();
}

void AnalyticsStartup::Start()
{
    m_Progression->FirstRun();
    m_Attribution->FirstRun();
}

void AnalyticsStartup::Update()
{
    m_Product->Poll();
}

void AnalyticsStartup::OnApplicationPause(bool paused)
{
    if (m_Social) {
        m_Social->OnApplicationPause(paused);
    }
}

void AnalyticsStartup::OnDestroy()
{
    // The worker is joined before the back ends it reports to can be reset.
    m_Product.reset();
    m_Logger.reset();
}

} // namespace app
