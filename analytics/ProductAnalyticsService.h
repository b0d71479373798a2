#pragma once

#include "analytics/AnalyticsBackend.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace analytics {

// Stand-in for the product-analytics SDK: a dependency check that answers with
// a status, and named events with typed parameters. CheckDependencies may run
// on any thread (it reads only an atomic); everything else is main thread only.
// Class-wide (Instance()).
class ProductAnalyticsService : public AnalyticsBackend {
public:
    enum class EDependencyStatus : int {
        Available = 0,
        UnavailableDisabled = 1,
        UnavailableInvalid = 2,
        UnavailableMissing = 3,
        UnavailablePermission = 4,
        UnavailableUpdaterequired = 5,
        UnavailableUpdating = 6,
        UnavailableOther = 7,
    };
    static const char* DependencyStatusName(EDependencyStatus status);

    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t> value;
    };

    static ProductAnalyticsService& Instance();

    // The status the next check answers (Available unless set otherwise).
    void SetDependencyStatus(EDependencyStatus status) { m_Status.store(status); }
    EDependencyStatus CheckDependencies() const { return m_Status.load(); }

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    static void ResetClassWide();

    ProductAnalyticsService() : AnalyticsBackend("product") {}

private:
    std::atomic<EDependencyStatus> m_Status{EDependencyStatus::Available};
};

} // namespace analytics
