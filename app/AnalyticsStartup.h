#pragma once

#include "analytics/AttributionManager.h"
#include "engine/scene/Component.h"

#include <memory>

namespace analytics {
class AnalyticsLogger;
class ProductAnalyticsManager;
class ProgressionAnalyticsManager;
class SocialAppEventsManager;
} // namespace analytics

namespace app {

// Starts the analytics back ends with the game and keeps them for the run:
// when it wakes it makes the log forwarder (AnalyticsLogger), the social
// app-events and attribution start-ups and the product-analytics start-up,
// whose dependency check runs on its worker; on its first frame it starts
// progression analytics and lets attribution log its ids (Sandbox only);
// every frame it polls the product-analytics check on the main thread, which
// logs a failed answer once. The app tells it when the application goes to
// the background and comes back. A component of the app's start-up object,
// made before the battle scene so the first level's events find the back
// ends started; removing it stops the forwarding and joins the worker. The
// attribution settings are authoring data, set before it wakes.
class AnalyticsStartup : public engine::Component {
public:
    analytics::AttributionManager::Settings attribution;

    AnalyticsStartup();
    ~AnalyticsStartup() override;

    // The application paused (true) or resumed (false).
    void OnApplicationPause(bool paused);

    analytics::ProductAnalyticsManager* ProductAnalytics() const { return m_Product.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<analytics::AnalyticsLogger> m_Logger;
    std::unique_ptr<analytics::SocialAppEventsManager> m_Social;
    std::unique_ptr<analytics::AttributionManager> m_Attribution;
    std::unique_ptr<analytics::ProductAnalyticsManager> m_Product;
    std::unique_ptr<analytics::ProgressionAnalyticsManager> m_Progression;
};

} // namespace app
