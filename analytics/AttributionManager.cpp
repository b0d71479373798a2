/*
 * Starts the attribution service with a token picked by environment and, on request, logs its ids.
 */
#include "analytics/AttributionManager.h"

#include "engine/core/Log.h"

namespace analytics {

AttributionManager::AttributionManager(Settings settings) : m_Settings(std::move(settings))
{
    // Filled from m_Settings, not from the parameter, which has been moved from by now.
    AttributionService::Config config;
    config.environment = m_Settings.environment;
    config.appToken = m_Settings.environment == AttributionService::EEnvironment::Production
                          ? m_Settings.productionAppToken
                          : m_Settings.testAppToken;
    config.logLevel = m_Settings.logLevel;
    config.sendInBackground = true;
    AttributionService::Instance().Start(config);
}

void AttributionManager::FirstRun()
{
    auto& sdk = AttributionService::Instance();
    // Production returns here, so the ids reach the log only in Sandbox and only while the service
    // is enabled.
    if (m_Settings.environment != AttributionService::EEnvironment::Sandbox || !sdk.IsEnabled()) {
        return;
    }
    engine::Log::Info("Attribution device id: " + sdk.GetAdid());
    sdk.GetAdvertisingId([](const std::string& id) { engine::Log::Info("Advertising id: " + id); });
}

} // namespace analytics
