#pragma once

#include "analytics/AttributionService.h"

#include <string>

namespace analytics {

// Starts the attribution back end when made: the production token in the
// Production environment, else the test token. The tokens, environment and log
// level are authoring data. Meant to be owned by the app's start-up, and used by
// tests until the start-up makes it.
class AttributionManager {
public:
    struct Settings {
        std::string productionAppToken;
        std::string testAppToken;
        AttributionService::EEnvironment environment = AttributionService::EEnvironment::Production;
        int logLevel = 7;
    };

    explicit AttributionManager(Settings settings);
    // In the Sandbox environment, logs the device id and the advertising id.
    void FirstRun();

private:
    Settings m_Settings;
};

} // namespace analytics
