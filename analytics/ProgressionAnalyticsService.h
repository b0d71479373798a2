#pragma once

#include "analytics/AnalyticsBackend.h"

#include <string>

namespace analytics {

// Stand-in for the progression-analytics SDK: initialisation and progression
// events with a status (start 1, complete 2, fail 3) and a progression name.
// Class-wide (Instance()).
class ProgressionAnalyticsService : public AnalyticsBackend {
public:
    enum class EProgressionStatus : int { Start = 1, Complete = 2, Fail = 3 };

    static ProgressionAnalyticsService& Instance();

    void Initialize();
    bool Initialized() const { return m_Initialized; }
    void AddProgressionEvent(EProgressionStatus status, const std::string& progression);

    static void ResetClassWide();

    ProgressionAnalyticsService() : AnalyticsBackend("progression") {}

private:
    bool m_Initialized = false;
};

} // namespace analytics
