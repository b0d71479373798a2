#pragma once

#include "analytics/AnalyticsBackend.h"

#include <functional>
#include <string>

namespace analytics {

// Stand-in for the attribution-tracking SDK: started with a configuration, then
// enabled; tracks events by event token; reports a device id and the platform
// advertising id. Class-wide (Instance()).
class AttributionService : public AnalyticsBackend {
public:
    enum class EEnvironment : int { Sandbox = 0, Production = 1 };
    struct Config {
        std::string appToken;
        EEnvironment environment = EEnvironment::Production;
        int logLevel = 7;
        bool sendInBackground = true;
    };

    static AttributionService& Instance();

    void Start(const Config& config);
    bool IsEnabled() const { return m_Enabled; }
    void TrackEvent(const std::string& eventToken);
    std::string GetAdid() const;
    void GetAdvertisingId(const std::function<void(const std::string&)>& done) const;

    static void ResetClassWide();

    AttributionService() : AnalyticsBackend("attribution") {}

private:
    bool m_Enabled = false;
};

} // namespace analytics
