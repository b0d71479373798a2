/*
 * Records the social app-events calls in order on one shared instance made on first use. Init()
 * marks the service ready and then runs the caller's step, which may call back into the service. A
 * reset drops the instance and with it the ready flag.
 */
#include "analytics/SocialAppEventsService.h"

#include "engine/core/ClassWide.h"

#include <memory>

namespace analytics {

namespace {
std::unique_ptr<SocialAppEventsService>& Slot()
{
    static std::unique_ptr<SocialAppEventsService> instance;
    return instance;
}
const bool registered = engine::ClassWide::Register("SocialAppEventsService", &SocialAppEventsService::ResetClassWide);
} // namespace

SocialAppEventsService& SocialAppEventsService::Instance()
{
    if (!Slot()) {
        Slot() = std::make_unique<SocialAppEventsService>();
    }
    return *Slot();
}

void SocialAppEventsService::ResetClassWide()
{
    Slot().reset();
}

void SocialAppEventsService::Init(const std::function<void()>& onInitComplete)
{
    // Set and recorded before the callback runs, so a callback that calls ActivateApp() finds
    // IsInitialized() true and its record follows Init.
    m_Initialized = true;
    Record({{"call", "Init"}});
    if (onInitComplete) {
        onInitComplete();
    }
}

void SocialAppEventsService::ActivateApp()
{
    Record({{"call", "ActivateApp"}});
}

void SocialAppEventsService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                         const EventData& parameters)
{
    nlohmann::ordered_json line{{"call", "LogAppEvent"}, {"event", name}};
    // An absent value is written as null, so it stays distinct from a value of 0.
    line["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json(nullptr);
    line["parameters"] = parameters.ToJson();
    Record(std::move(line));
}

} // namespace analytics
