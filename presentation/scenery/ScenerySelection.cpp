#include "presentation/scenery/ScenerySelection.h"

#include "engine/core/ClassWide.h"
#include "simulation/config/SceneryConfig.h"

#include <memory>

namespace pres {

namespace {

std::unique_ptr<engine::Event<>>& Shared()
{
    static std::unique_ptr<engine::Event<>> event = std::make_unique<engine::Event<>>();
    return event;
}

// Subscriptions to the old event expire with it (engine::Subscription holds
// its life token), so a reset never calls into a brush of an earlier test.
const bool registered =
    engine::ClassWide::Register("ScenerySelection", [] { Shared() = std::make_unique<engine::Event<>>(); });

} // namespace

engine::Event<>& ScenerySelection::OnSceneryConfigChange()
{
    return *Shared();
}

void ScenerySelection::Init(sim::SceneryConfig& config)
{
    sceneryConfig = &config;
    sliderValue = config.probability;
    inited = true;
}

void ScenerySelection::OnSliderValueChange(float value)
{
    if (!inited) {
        return;
    }
    sliderValue = value;
    if (!disabled) {
        sceneryConfig->probability = value;
        OnSceneryConfigChange().Raise();
    }
}

void ScenerySelection::OnToggle(bool on)
{
    disabled = !on;
    if (sceneryConfig != nullptr) {
        sceneryConfig->probability = on ? sliderValue : 0.0f;
    }
    OnSceneryConfigChange().Raise();
}

} // namespace pres
