/*
 * Keeps one lazily made product-analytics instance and turns named events into JSON records.
 * Instance() fills the slot on first use and ResetClassWide() empties it, so the next Instance()
 * call makes a new object whose status is Available again. LogEvent() builds its whole parameter
 * list first and then hands one entry to the inherited Record().
 */
#include "analytics/ProductAnalyticsService.h"

#include "engine/core/ClassWide.h"

#include <memory>

namespace analytics {

namespace {
std::unique_ptr<ProductAnalyticsService>& Slot()
{
    // A function-local static is constructed on the first call, so the slot is ready whatever
    // order files initialise their globals in.
    static std::unique_ptr<ProductAnalyticsService> instance;
    return instance;
}
const bool registered =
    engine::ClassWide::Register("ProductAnalyticsService", &ProductAnalyticsService::ResetClassWide);
} // namespace

const char* ProductAnalyticsService::DependencyStatusName(EDependencyStatus status)
{
    switch (status) {
    case EDependencyStatus::Available:
        return "Available";
    case EDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case EDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case EDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case EDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case EDependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case EDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case EDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a number outside the enumerators, such as 8 cast to the enum.
    return "UnavailableOther";
}

ProductAnalyticsService& ProductAnalyticsService::Instance()
{
    if (!Slot()) {
        Slot() = std::make_unique<ProductAnalyticsService>();
    }
    return *Slot();
}

void ProductAnalyticsService::ResetClassWide()
{
    Slot().reset();
}

void ProductAnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        nlohmann::ordered_json entry{{"name", p.name}};
        // The variant holds a string or a 64-bit integer, so once the string is ruled out std::get
        // finds the integer: "level" with 3 becomes {"name":"level","long":3}.
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            entry["string"] = *text;
        } else {
            entry["long"] = std::get<std::int64_t>(p.value);
        }
        params.push_back(std::move(entry));
    }
    Record({{"call", "LogEvent"}, {"event", name}, {"parameters", std::move(params)}});
}

} // namespace analytics
